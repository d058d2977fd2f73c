/*
 * Undo and redo for renaming a page or view: both directions hand the stored positions to
 * TUndoPages::Rename, one with the old name and one with the new.
 */
#include "views/ideedit/undo/uUndoRename.h"

#include "views/ideedit/undo/uDesignUndo.h"

TUndoRename::TUndoRename(TDesignUndo& aUndo, int aPage, int aView, QString aOldName,
                         QString aNewName)
    : TDesignCommand(aUndo, QStringLiteral("重命名")),
      FPage(aPage),
      FView(aView),
      FOldName(std::move(aOldName)),
      FNewName(std::move(aNewName)) {}

bool TUndoRename::Revert() {
  return FUndo.Pages().Rename(FPage, FView, FOldName);
}

bool TUndoRename::Apply() {
  return FUndo.Pages().Rename(FPage, FView, FNewName);
}
