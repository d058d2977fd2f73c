#pragma once

#include "uLayoutGeometry.h"

namespace tessel {

class TSystem;

// Moving the selection by arrow keys and resizing it by Alt+arrow keys; the
// drag-move ends with the same move.
class TMoveConsOnKey {
 public:
  explicit TMoveConsOnKey(TSystem& aSys) : FSys(aSys) {}

  // Drops nested members, moves, reports positions.
  void KeyMove(int dx, int dy);
  // Moves every selected control by (dx, dy), keeping its size; no report.
  void MoveSelection(int dx, int dy);
  // One Alt+arrow step for every selected control, then one report.
  void KeyResize(TKeyResize how);

 private:
  TSystem& FSys;
};

}  // namespace tessel
