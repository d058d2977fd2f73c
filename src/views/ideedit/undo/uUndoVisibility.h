#pragma once

#include <vector>

#include "views/ideedit/undo/uDesignCommand.h"
#include "views/ideedit/undo/uDesignPlace.h"

// "隐藏选择", "隐藏全部" or "显示全部": which of the page's media were shown
// before and after (by list index).
class TUndoVisibility : public TDesignCommand {
 public:
  TUndoVisibility(TDesignUndo& aUndo, const QString& Text, const TDesignPlace& aPlace,
                  std::vector<bool> aBefore, std::vector<bool> aAfter);

 protected:
  bool Revert() override { return put(FBefore); }
  bool Apply() override { return put(FAfter); }

 private:
  bool put(const std::vector<bool>& Visible);

  TDesignPlace FPlace;
  std::vector<bool> FBefore;
  std::vector<bool> FAfter;
};
