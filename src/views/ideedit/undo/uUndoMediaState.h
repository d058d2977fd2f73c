#pragma once

#include <QByteArray>
#include <QSize>
#include <vector>

#include "views/ideedit/undo/uDesignCommand.h"
#include "views/ideedit/undo/uDesignPlace.h"
#include "views/ideedit/undo/uMediaRef.h"

// A change of media values: a drag, a resize, a key move or an alignment
// (several media at once for a multi-selection), or a committed property
// row. Each media's state before and after, as the project file stores it,
// and the programme's panel size when the background's rows changed it.
class TUndoMediaState : public TDesignCommand {
 public:
  struct TEntry {
    TMediaRef Ref;
    QByteArray Before;
    QByteArray After;
  };

  TUndoMediaState(TDesignUndo& aUndo, const QString& Text, const TDesignPlace& aPlace,
                  std::vector<TEntry> aEntries, QSize aPanelBefore = {},
                  QSize aPanelAfter = {});

 protected:
  bool Revert() override { return put(false); }
  bool Apply() override { return put(true); }

 private:
  bool put(bool After);

  TDesignPlace FPlace;
  std::vector<TEntry> FEntries;
  QSize FPanelBefore;  // invalid: the panel kept its size
  QSize FPanelAfter;
};
