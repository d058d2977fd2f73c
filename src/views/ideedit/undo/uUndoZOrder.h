#pragma once

#include <vector>

#include "views/ideedit/undo/uDesignCommand.h"
#include "views/ideedit/undo/uDesignPlace.h"

// "置于顶层" or "置于底层": the page's stacking order before and after (list
// indexes, bottom first).
class TUndoZOrder : public TDesignCommand {
 public:
  TUndoZOrder(TDesignUndo& aUndo, const QString& Text, const TDesignPlace& aPlace,
              std::vector<int> aBefore, std::vector<int> aAfter);

 protected:
  bool Revert() override { return put(FBefore); }
  bool Apply() override { return put(FAfter); }

 private:
  bool put(const std::vector<int>& Order);

  TDesignPlace FPlace;
  std::vector<int> FBefore;
  std::vector<int> FAfter;
};
