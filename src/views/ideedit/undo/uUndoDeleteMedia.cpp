#include "views/ideedit/undo/uUndoDeleteMedia.h"

#include "views/ideedit/undo/uDesignUndo.h"

TUndoDeleteMedia::TUndoDeleteMedia(TDesignUndo& aUndo, const TDesignPlace& aPlace,
                                   std::vector<TMediaRecord> aRecords, std::vector<int> aOrder)
    : TDesignCommand(aUndo, QStringLiteral("删除媒体")),
      FPlace(aPlace),
      FRecords(std::move(aRecords)),
      FOrder(std::move(aOrder)) {}

bool TUndoDeleteMedia::Revert() {
  if (!FUndo.Pages().GoTo(FPlace)) return false;
  std::vector<TMediaObject*> restored;
  // Ascending: each goes back where it was while the later ones are missing.
  for (const TMediaRecord& record : FRecords) {
    TMediaObject* media = FUndo.Media().Insert(record);
    if (!media) return false;
    restored.push_back(media);
  }
  FUndo.Media().SetStackingOrder(FPlace.Page, FOrder);
  FUndo.Media().Select(restored);
  return true;
}

bool TUndoDeleteMedia::Apply() {
  if (!FUndo.Pages().GoTo(FPlace)) return false;
  FOrder = FUndo.Media().StackingOrder(FPlace.Page);
  // Descending, so that the places of those still to go stay valid; each
  // record takes what the media holds by now.
  for (auto it = FRecords.rbegin(); it != FRecords.rend(); ++it) {
    TMediaRecord now = FUndo.Media().Record(it->Ref);
    if (now.Data.isEmpty() || !FUndo.Media().Remove(it->Ref)) return false;
    *it = std::move(now);
  }
  FUndo.Media().SelectDesignPanel();
  return true;
}
