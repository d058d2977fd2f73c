#pragma once

#include "views/ideedit/undo/uDesignCommand.h"
#include "views/ideedit/undo/uDesignPlace.h"
#include "views/ideedit/undo/uMediaRecord.h"

// A media made with a media button. Undo takes it off its page again,
// keeping what it held by then; redo puts exactly that back.
class TUndoAddMedia : public TDesignCommand {
 public:
  TUndoAddMedia(TDesignUndo& aUndo, const TDesignPlace& aPlace, const TMediaRef& aRef);

 protected:
  bool Revert() override;
  bool Apply() override;

 private:
  TDesignPlace FPlace;
  TMediaRef FRef;
  TMediaRecord FRecord;
};
