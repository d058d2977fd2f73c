#pragma once

#include <QUndoCommand>

class TDesignUndo;

// One step of the design panel's undo stack. A step is pushed after its
// change was made, so the stack's first redo does nothing. Revert and Apply
// answer false when the programme no longer holds what the step names;
// the step is then dropped and the history behind it cleared, since it no
// longer describes the programme.
class TDesignCommand : public QUndoCommand {
 public:
  TDesignCommand(TDesignUndo& aUndo, const QString& Text);

  void undo() final;
  void redo() final;

 protected:
  virtual bool Revert() = 0;
  virtual bool Apply() = 0;

  TDesignUndo& FUndo;

 private:
  void run(bool (TDesignCommand::*Step)());

  bool FFirstRedo = true;
};
