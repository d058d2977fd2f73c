#pragma once

#include <tessel/TesselHost.h>

#include <Qt>

namespace tessel {

class TSystem;
struct TBindConProperty;

// Selecting by click, Shift+click and select-all, and telling the host what
// is selected and whether that is what it was told last time.
class TSelectConsControl {
 public:
  explicit TSelectConsControl(TSystem& aSys) : FSys(aSys) {}

  void OnConMouseDown(TBindConProperty& aBinding, Qt::MouseButton button);
  void SelectAll();
  void ReportSelection();

  const TDesignedMediaList& LastReported() const { return FLastReported; }

 private:
  TSystem& FSys;
  TDesignedMediaList FLastReported;
};

}  // namespace tessel
