/*
 * Undo and redo for a deleted view: Revert restores the snapshot at its page and index, and Apply
 * snapshots the view as it is now, deletes it, then shows the page's first view.
 */
#include "views/ideedit/undo/uUndoDeleteView.h"

#include "views/ideedit/undo/uDesignUndo.h"

TUndoDeleteView::TUndoDeleteView(TDesignUndo& aUndo, int aPage, int aView, QByteArray aData)
    : TDesignCommand(aUndo, QStringLiteral("删除视图")),
      FPage(aPage),
      FView(aView),
      FData(std::move(aData)) {}

bool TUndoDeleteView::Revert() {
  return FUndo.Pages().RestoreView(FPage, FView, FData);
}

bool TUndoDeleteView::Apply() {
  FData = FUndo.Pages().ViewData(FPage, FView);
  if (FData.isEmpty() || !FUndo.Pages().DeleteView(FPage, FView)) return false;
  // The page shows one of the views it has left.
  return FUndo.Pages().GoTo({FPage, 0});
}
