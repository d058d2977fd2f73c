/*
 * Runs a design step's Revert or Apply under TDesignUndo's applying flag, so the step's own
 * changes are not recorded again. A step that answers false or throws is made obsolete, and the
 * history is cleared.
 */
#include "views/ideedit/undo/uDesignCommand.h"

#include <exception>

#include "views/ideedit/undo/uDesignUndo.h"

TDesignCommand::TDesignCommand(TDesignUndo& aUndo, const QString& Text) : FUndo(aUndo) {
  setText(Text);
}

void TDesignCommand::undo() {
  run(&TDesignCommand::Revert);
}

void TDesignCommand::redo() {
  if (FFirstRedo) {
    FFirstRedo = false;
    return;
  }
  run(&TDesignCommand::Apply);
}

void TDesignCommand::run(bool (TDesignCommand::*Step)()) {
  TDesignUndo::TApplying applying(FUndo);
  bool done = false;
  try {
    done = (this->*Step)();
  } catch (const std::exception& e) {
    qWarning("design step \"%s\" failed: %s", qPrintable(text()), e.what());
  }
  if (done) return;
  // QUndoStack drops an obsolete step.
  setObsolete(true);
  FUndo.HistoryLost();
}
