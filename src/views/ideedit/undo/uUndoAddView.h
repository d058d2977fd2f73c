#pragma once

#include <QByteArray>

#include "views/ideedit/undo/uDesignCommand.h"
#include "views/ideedit/undo/uDesignPlace.h"

// "新建空白视图" or "新建当前视图". Undo deletes the view, keeping its
// arrangement by then, and goes back to where the user was; redo puts it
// back and shows it.
class TUndoAddView : public TDesignCommand {
 public:
  TUndoAddView(TDesignUndo& aUndo, const QString& Text, const TDesignPlace& aBefore, int aPage,
               int aView);

 protected:
  bool Revert() override;
  bool Apply() override;

 private:
  TDesignPlace FBefore;
  int FPage;
  int FView;
  QByteArray FData;
};
