/*
 * Undo and redo for a new view: undo snapshots the view's arrangement, deletes it and returns to
 * the earlier place, and redo restores the snapshot at the same page and view index.
 */
#include "views/ideedit/undo/uUndoAddView.h"

#include "views/ideedit/undo/uDesignUndo.h"

TUndoAddView::TUndoAddView(TDesignUndo& aUndo, const QString& Text, const TDesignPlace& aBefore,
                           int aPage, int aView)
    : TDesignCommand(aUndo, Text), FBefore(aBefore), FPage(aPage), FView(aView) {}

bool TUndoAddView::Revert() {
  FData = FUndo.Pages().ViewData(FPage, FView);
  if (FData.isEmpty() || !FUndo.Pages().DeleteView(FPage, FView)) return false;
  return FUndo.Pages().GoTo(FBefore);
}

bool TUndoAddView::Apply() {
  return FUndo.Pages().RestoreView(FPage, FView, FData);
}
