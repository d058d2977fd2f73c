#pragma once

#include "uLayoutGeometry.h"

#include <QPoint>

namespace tessel {

class TActiveCon;
class TDragPoint;
class TSystem;

// Resizing one control by dragging one of its live handles.
class TZoomDragCon {
 public:
  explicit TZoomDragCon(TSystem& aSys) : FSys(aSys) {}

  void Start(TActiveCon& aActiveCon, TDragPoint& aDragPoint);
  void Step();
  void End();

  bool Active() const { return FActive; }

 private:
  // The selection record, unless it was deselected meanwhile.
  TActiveCon* LiveActiveCon() const;

  TSystem& FSys;
  bool FActive = false;
  TDragPointKind FDragPointKind = TDragPointKind::TopLeft;
  TActiveCon* FActiveCon = nullptr;
  QPoint FStartPoint;
  QPoint FCurrentPoint;
  int Fdx = 0, Fdy = 0;
};

}  // namespace tessel
