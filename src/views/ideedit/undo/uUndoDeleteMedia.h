#pragma once

#include <vector>

#include "views/ideedit/undo/uDesignCommand.h"
#include "views/ideedit/undo/uDesignPlace.h"
#include "views/ideedit/undo/uMediaRecord.h"

// The selected media deleted at once. Undo builds them again at their
// places in the page's list, in its views and in its stacking order.
class TUndoDeleteMedia : public TDesignCommand {
 public:
  // Records in ascending list order; Order: the page's stacking order before
  // the delete (list indexes, bottom first).
  TUndoDeleteMedia(TDesignUndo& aUndo, const TDesignPlace& aPlace,
                   std::vector<TMediaRecord> aRecords, std::vector<int> aOrder);

 protected:
  bool Revert() override;
  bool Apply() override;

 private:
  TDesignPlace FPlace;
  std::vector<TMediaRecord> FRecords;
  std::vector<int> FOrder;
};
