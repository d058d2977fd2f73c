/*
 * Undo and redo for a deleted page. The constructor takes the page's snapshot, its shown view and
 * its main-music flag from before the delete, and Revert restores them. Apply takes all three
 * again from the page as it stands, then deletes it.
 */
#include "views/ideedit/undo/uUndoDeletePage.h"

#include "views/ideedit/undo/uDesignUndo.h"

TUndoDeletePage::TUndoDeletePage(TDesignUndo& aUndo, int aPage, QByteArray aData, int aView,
                                 bool aMainMusic, bool aReplacedByFresh)
    : TDesignCommand(aUndo, QStringLiteral("删除页")),
      FPage(aPage),
      FData(std::move(aData)),
      FView(aView),
      FMainMusic(aMainMusic),
      FReplacedByFresh(aReplacedByFresh) {}

bool TUndoDeletePage::Revert() {
  if (!FUndo.Pages().RestorePage(FPage, FData, FView, FMainMusic)) return false;
  // The fresh page follows the restored one; it is not the one designed.
  if (FReplacedByFresh && !FUndo.Pages().DeletePage(FPage + 1)) return false;
  return true;
}

bool TUndoDeletePage::Apply() {
  // These are refreshed on every redo, so the next revert restores the page as it was just before
  // this delete.
  FData = FUndo.Pages().PageData(FPage);
  FView = FUndo.Pages().CurrentViewIndex(FPage);
  FMainMusic = FUndo.Pages().IsMainMusicPage(FPage);
  return !FData.isEmpty() && FUndo.Pages().DeletePage(FPage);
}
