#pragma once

#include <QPoint>

namespace tessel {

class TSystem;

// The rubber band drawn on the container: every visible bound control it
// touches is selected when the button comes up.
class THandleLaidOutContainer {
 public:
  explicit THandleLaidOutContainer(TSystem& aSys) : FSys(aSys) {}

  void OnMouseDown();
  void OnMouseMove();
  void OnMouseUp();

  bool Active() const { return FActive; }

 private:
  TSystem& FSys;
  bool FActive = false;
  QPoint FStartPoint;
  QPoint FCurrentPoint;
};

}  // namespace tessel
