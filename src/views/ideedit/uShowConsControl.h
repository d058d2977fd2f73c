#pragma once

#include "views/ideedit/uEditMediaContext.h"

// "隐藏选择", "隐藏全部" and "显示全部".
class TShowConsControl {
 public:
  explicit TShowConsControl(const TEditMediaContext& aContext) : FContext(aContext) {}

  // Hides exactly the media selected when the command starts.
  void HideSelectedMedia();
  void HideAll();
  void ShowAll();

 private:
  // After hiding: the action panel empties and the whiteboard is current.
  void AfterHide();

  const TEditMediaContext& FContext;
};
