#pragma once

#include <QPoint>

namespace tessel {

class TSystem;

// Dragging the selection: dotted outlines follow the pointer while the left
// button is down inside the container; on release every selected control
// moves by the whole distance and the host is told.
class TMoveDragCons {
 public:
  explicit TMoveDragCons(TSystem& aSys) : FSys(aSys) {}

  void Start();
  void Step();
  void End();

  bool Moving() const { return FMoving; }

 private:
  void Cancel(bool Inside);
  void RebuildOutlines(int dx, int dy);

  TSystem& FSys;
  bool FMoving = false;
  bool FMoved = false;
  bool FInside = false;
  QPoint FStartPoint;
  QPoint FCurrentPoint;
  int Fdx = 0, Fdy = 0;
};

}  // namespace tessel
