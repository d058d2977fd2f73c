/*
 * Undo and redo for a new page: undo snapshots the page and the view it shows, deletes it and
 * returns to the earlier place, and redo restores that snapshot without main music.
 */
#include "views/ideedit/undo/uUndoAddPage.h"

#include "views/ideedit/undo/uDesignUndo.h"

TUndoAddPage::TUndoAddPage(TDesignUndo& aUndo, const TDesignPlace& aBefore, int aPage)
    : TDesignCommand(aUndo, QStringLiteral("新建页")), FBefore(aBefore), FPage(aPage) {}

bool TUndoAddPage::Revert() {
  FData = FUndo.Pages().PageData(FPage);
  FView = FUndo.Pages().CurrentViewIndex(FPage);
  if (FData.isEmpty() || !FUndo.Pages().DeletePage(FPage)) return false;
  return FUndo.Pages().GoTo(FBefore);
}

bool TUndoAddPage::Apply() {
  return FUndo.Pages().RestorePage(FPage, FData, FView, false);
}
