/*
 * Undo and redo for a change to which media of a page are shown. It stores one flag per list index
 * for before and after, and put applies a whole flag vector at the stored place.
 */
#include "views/ideedit/undo/uUndoVisibility.h"

#include "views/ideedit/undo/uDesignUndo.h"

TUndoVisibility::TUndoVisibility(TDesignUndo& aUndo, const QString& Text,
                                 const TDesignPlace& aPlace, std::vector<bool> aBefore,
                                 std::vector<bool> aAfter)
    : TDesignCommand(aUndo, Text),
      FPlace(aPlace),
      FBefore(std::move(aBefore)),
      FAfter(std::move(aAfter)) {}

bool TUndoVisibility::put(const std::vector<bool>& Visible) {
  if (!FUndo.Pages().GoTo(FPlace)) return false;
  // The page's list must still be the one the step saw.
  if (FUndo.Media().Visibility(FPlace.Page).size() != Visible.size()) return false;
  FUndo.Media().SetVisibility(FPlace.Page, Visible);
  return true;
}
