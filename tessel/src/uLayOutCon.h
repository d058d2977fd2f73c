/*
 * Declares the object that owns one of each interaction object and routes the hook calls to them.
 * Each member is built with the shared TSystem. TDragCon is also given the management that TSystem
 * returns at construction time.
 */
#pragma once

#include "uChangeConsPositionControl.h"
#include "uDeleteConsControl.h"
#include "uDragCon.h"
#include "uHandleIDEShortCutKey.h"
#include "uHandleLaidOutContainer.h"
#include "uRangeCon.h"
#include "uRefreshConControl.h"
#include "uSelectConsControl.h"

#include <Qt>

namespace tessel {

class TActiveCon;
class TDragPoint;
class TSystem;
struct TBindConProperty;

// The interaction objects, and the entry points the hooks call.
class TLayOutCon {
 public:
  explicit TLayOutCon(TSystem& aSys);

  TDragCon& DragCon() { return FDragCon; }
  TRangeCon& RangeCon() { return FRangeCon; }
  THandleLaidOutContainer& HandleLaidOutContainer() { return FHandleLaidOutContainer; }
  THandleIDEShortCutKey& HandleIDEShortCutKey() { return FHandleIDEShortCutKey; }
  TRefreshConControl& RefreshConControl() { return FRefreshConControl; }
  TSelectConsControl& SelectConsControl() { return FSelectConsControl; }
  TChangeConsPositionControl& ChangeConsPositionControl() { return FChangeConsPositionControl; }
  TDeleteConsControl& DeleteConsControl() { return FDeleteConsControl; }

  // Called for a press on a bound control or on one of its panel descendants, with that press's
  // button.
  void OnConMouseDown(TBindConProperty& aBinding, Qt::MouseButton button);
  void OnDragPointMouseDown(TActiveCon& aActiveCon, TDragPoint& aDragPoint, Qt::MouseButton button);
  // From the message hook.
  void OnMouseMove();
  // The message hook calls this only for a left-button release, and never while the view is
  // locked.
  void OnLButtonUp();
  // Unlike the mouse calls, the message hook makes this call even while the view is locked.
  void OnKeyPress();

 private:
  // Members are built in this order. FDragCon receives whatever aSys.LaidOutConManagement()
  // returns at the moment this object is constructed.
  TDragCon FDragCon;
  TRangeCon FRangeCon;
  THandleLaidOutContainer FHandleLaidOutContainer;
  THandleIDEShortCutKey FHandleIDEShortCutKey;
  TRefreshConControl FRefreshConControl;
  TSelectConsControl FSelectConsControl;
  TChangeConsPositionControl FChangeConsPositionControl;
  TDeleteConsControl FDeleteConsControl;
};

}  // namespace tessel
