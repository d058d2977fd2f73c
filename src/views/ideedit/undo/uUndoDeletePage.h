#pragma once

#include <QByteArray>

#include "views/ideedit/undo/uDesignCommand.h"

// "删除" on a page node. Undo puts the page back at its place with its
// media, views and note, designed and showing the view it showed, and with
// the main background music when it carried it. Deleting the only page
// leaves a fresh one (ReplacedByFresh): undo takes that one away again.
class TUndoDeletePage : public TDesignCommand {
 public:
  TUndoDeletePage(TDesignUndo& aUndo, int aPage, QByteArray aData, int aView, bool aMainMusic,
                  bool aReplacedByFresh);

 protected:
  bool Revert() override;
  bool Apply() override;

 private:
  int FPage;
  QByteArray FData;
  int FView;
  bool FMainMusic;
  bool FReplacedByFresh;
};
