#pragma once

#include <QString>

#include "views/ideedit/undo/uDesignCommand.h"

// "重命名" of a page (View -1) or a view.
class TUndoRename : public TDesignCommand {
 public:
  TUndoRename(TDesignUndo& aUndo, int aPage, int aView, QString aOldName, QString aNewName);

 protected:
  bool Revert() override;
  bool Apply() override;

 private:
  int FPage;
  int FView;
  QString FOldName;
  QString FNewName;
};
