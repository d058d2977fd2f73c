#pragma once

#include <QByteArray>

#include "views/ideedit/undo/uDesignCommand.h"
#include "views/ideedit/undo/uDesignPlace.h"

// "新建页". Undo deletes the page, keeping what it held by then, and goes
// back to where the user was; redo puts that page back.
class TUndoAddPage : public TDesignCommand {
 public:
  TUndoAddPage(TDesignUndo& aUndo, const TDesignPlace& aBefore, int aPage);

 protected:
  bool Revert() override;
  bool Apply() override;

 private:
  TDesignPlace FBefore;
  int FPage;
  QByteArray FData;
  int FView = -1;
};
