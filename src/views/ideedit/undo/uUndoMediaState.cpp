#include "views/ideedit/undo/uUndoMediaState.h"

#include "views/ideedit/undo/uDesignUndo.h"

TUndoMediaState::TUndoMediaState(TDesignUndo& aUndo, const QString& Text,
                                 const TDesignPlace& aPlace, std::vector<TEntry> aEntries)
    : TDesignCommand(aUndo, Text), FPlace(aPlace), FEntries(std::move(aEntries)) {}

bool TUndoMediaState::put(bool After) {
  if (!FUndo.Pages().GoTo(FPlace)) return false;
  bool done = true;
  for (const TEntry& entry : FEntries)
    done = FUndo.Media().RestoreState(entry.Ref, After ? entry.After : entry.Before) && done;
  return done;
}
