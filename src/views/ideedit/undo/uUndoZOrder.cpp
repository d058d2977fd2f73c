/*
 * Undoes and redoes a stacking-order change: Revert and Apply both call put with the stored before
 * or after order for the recorded page.
 */
#include "views/ideedit/undo/uUndoZOrder.h"

#include "views/ideedit/undo/uDesignUndo.h"

TUndoZOrder::TUndoZOrder(TDesignUndo& aUndo, const QString& Text, const TDesignPlace& aPlace,
                         std::vector<int> aBefore, std::vector<int> aAfter)
    : TDesignCommand(aUndo, Text),
      FPlace(aPlace),
      FBefore(std::move(aBefore)),
      FAfter(std::move(aAfter)) {}

bool TUndoZOrder::put(const std::vector<int>& Order) {
  // The recorded page must be reached first; if GoTo fails, no order is written and the step
  // reports false.
  if (!FUndo.Pages().GoTo(FPlace)) return false;
  FUndo.Media().SetStackingOrder(FPlace.Page, Order);
  return true;
}
