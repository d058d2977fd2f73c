#include "views/ideedit/undo/uUndoMediaState.h"

#include "views/ideedit/undo/uDesignUndo.h"

TUndoMediaState::TUndoMediaState(TDesignUndo& aUndo, const QString& Text,
                                 const TDesignPlace& aPlace, std::vector<TEntry> aEntries,
                                 QSize aPanelBefore, QSize aPanelAfter)
    : TDesignCommand(aUndo, Text),
      FPlace(aPlace),
      FEntries(std::move(aEntries)),
      FPanelBefore(aPanelBefore),
      FPanelAfter(aPanelAfter) {}

bool TUndoMediaState::put(bool After) {
  if (!FUndo.Pages().GoTo(FPlace)) return false;
  // The panel first: sizing it fits the background to it, and the
  // background's own state goes back over that.
  if (FPanelBefore.isValid() && FPanelAfter.isValid())
    FUndo.SetPanelSize(After ? FPanelAfter : FPanelBefore);
  bool done = true;
  for (const TEntry& entry : FEntries)
    done = FUndo.Media().RestoreState(entry.Ref, After ? entry.After : entry.Before) && done;
  return done;
}
