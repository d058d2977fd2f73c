#pragma once

#include "uMoveConsOnKey.h"
#include "uMoveDragCons.h"
#include "uZoomDragCon.h"

namespace tessel {

class TLaidOutConManagement;
class TSystem;

// The three ways the selection moves: dragging, handle resizing, keys.
class TDragCon {
 public:
  TDragCon(TSystem& aSys, TLaidOutConManagement* aLaidOutConManagement);

  TMoveDragCons& MoveDragCons() { return FMoveDragCons; }
  TZoomDragCon& ZoomDragCon() { return FZoomDragCon; }
  TMoveConsOnKey& MoveConsOnKey() { return FMoveConsOnKey; }

 private:
  TMoveDragCons FMoveDragCons;
  TZoomDragCon FZoomDragCon;
  TMoveConsOnKey FMoveConsOnKey;
};

}  // namespace tessel
