#pragma once

#include "tessel/TesselHost.h"
#include "views/ideedit/uEditMediaContext.h"

// Answers the layout library's report that controls moved or were resized:
// the media take their controls' new bounds into their fields and bags.
class TChangeConsPositionByDrag {
 public:
  explicit TChangeConsPositionByDrag(const TEditMediaContext& aContext) : FContext(aContext) {}

  void Execute(const tessel::TDesignedMediaList& ActiveDesignedMediaList);

 private:
  const TEditMediaContext& FContext;
};
