/*
 * Undo and redo for a media added on a page: undo records the media's current state and view
 * entries and then removes it, and redo rebuilds exactly that record at its place and selects it.
 */
#include "views/ideedit/undo/uUndoAddMedia.h"

#include "views/ideedit/undo/uDesignUndo.h"

TUndoAddMedia::TUndoAddMedia(TDesignUndo& aUndo, const TDesignPlace& aPlace, const TMediaRef& aRef)
    : TDesignCommand(aUndo, QStringLiteral("添加媒体")), FPlace(aPlace), FRef(aRef) {}

bool TUndoAddMedia::Revert() {
  if (!FUndo.Pages().GoTo(FPlace)) return false;
  // The record is taken at each undo, so a redo after later edits still brings back what the media
  // held at that moment.
  FRecord = FUndo.Media().Record(FRef);
  if (FRecord.Data.isEmpty() || !FUndo.Media().Remove(FRef)) return false;
  FUndo.Media().SelectDesignPanel();
  return true;
}

bool TUndoAddMedia::Apply() {
  if (!FUndo.Pages().GoTo(FPlace)) return false;
  TMediaObject* media = FUndo.Media().Insert(FRecord);
  if (!media) return false;
  FUndo.Media().Select({media});
  return true;
}
