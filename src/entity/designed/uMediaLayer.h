#pragma once

#include <vector>

#include "entity/designed/uDrawMedias.h"

class TDesignedObjectList;
class TMediaObject;

// The stacking order of a page's media (the whiteboard always at the
// bottom) and the clipping pass over it.
class TMediaLayer {
 public:
  explicit TMediaLayer(TDesignedObjectList* aDesignedObjectList)
      : DesignedObjectList(aDesignedObjectList), DrawMedias(OrderMediaList) {}
  TMediaLayer(const TMediaLayer&) = delete;
  TMediaLayer& operator=(const TMediaLayer&) = delete;

  TDesignedObjectList* const DesignedObjectList;
  std::vector<TMediaObject*> OrderMediaList;
  TDrawMedias DrawMedias;

  // Media with a bound control, bottom first, after the page's whiteboard.
  const std::vector<TMediaObject*>& GetOrderMediaList();
  // The order list rebuilt, then the media with a visible part.
  const std::vector<TMediaObject*>& GetDrawMediaList();
};
