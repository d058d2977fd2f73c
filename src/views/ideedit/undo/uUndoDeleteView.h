#pragma once

#include <QByteArray>

#include "views/ideedit/undo/uDesignCommand.h"

// "删除" on a view node. Undo puts the view back at its place among the
// page's views and shows it.
class TUndoDeleteView : public TDesignCommand {
 public:
  TUndoDeleteView(TDesignUndo& aUndo, int aPage, int aView, QByteArray aData);

 protected:
  bool Revert() override;
  bool Apply() override;

 private:
  int FPage;
  int FView;
  QByteArray FData;
};
