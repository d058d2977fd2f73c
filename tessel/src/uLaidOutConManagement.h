#pragma once

#include "uActiveConList.h"
#include "uConMouseHook.h"
#include "uConUserData.h"
#include "uLaidOutConList.h"
#include "uLaidOutContainer.h"
#include "uLaidOutMessage.h"

#include <tessel/TesselHost.h>

#include <QRect>

class QMouseEvent;
class QWidget;

namespace tessel {

class TSystem;

// The bound controls, the selection, the message hook, the container and the
// view lock, with the binding and selecting rules every interaction uses.
class TLaidOutConManagement {
 public:
  TLaidOutConManagement(TSystem& aSys, QWidget* ALaidOutContainer,
                        TTesselAppEvents* aApplicationEvents);
  ~TLaidOutConManagement();
  TLaidOutConManagement(const TLaidOutConManagement&) = delete;
  TLaidOutConManagement& operator=(const TLaidOutConManagement&) = delete;

  TLaidOutConList& LaidOutConList() { return FLaidOutConList; }
  TActiveConList& ActiveConList() { return FActiveConList; }
  TLaidOutMessage& LaidOutMessage() { return FLaidOutMessage; }
  TLaidOutContainer& LaidOutContainer() { return FLaidOutContainer; }
  bool ViewLocked() const { return FViewLocked; }

  // Binding.
  TLaidOutCon* AddDragCon(QWidget* con, TDesignedMediaRef DesignedMedia);
  void BindLaidOutCon(TLaidOutCon* LaidOutCon, QWidget* con, TDesignedMediaRef DesignedMedia);
  void DeleteLaidOutCon(QWidget* con);
  void ClearLaidOutCon();
  // The binding in con's slot, when the slot holds one.
  TBindConProperty* BindingOf(const QObject* con) const { return FConUserData.Binding(con); }
  bool IsLaidOutCon(const TLaidOutCon* LaidOutCon) const {
    return FLaidOutConList.Contains(LaidOutCon);
  }

  // Selection. SelectCon and DeselectCon leave the handle display of the
  // rest of the selection to the caller.
  void SelectCon(TBindConProperty& aBinding);
  void DeselectCon(TBindConProperty& aBinding);
  void AddActiveCon(QWidget* con);
  void ClearActiveCon();
  void UpdateHandleDisplay();
  // Drops every selected control that has a selected control among its
  // ancestors: that one moves it already.
  void DropNestedMembers();
  bool IsActiveCon(const TActiveCon* aActiveCon) const;

  void LockView();
  void UnLockView();
  void SetEnabledZoom(TLaidOutCon* LaidOutCon, bool aEnabled);

  // Geometry on screen.
  static QRect ScreenBounds(const QWidget* con);
  // Sets a selected control's bounds and moves its handles around them.
  void ApplyBounds(TActiveCon& aActiveCon, const QRect& aBounds);

  // From the hooks.
  void OnHookedMouseDown(QWidget* con, QMouseEvent& event);
  void OnHookedDestroyed(QObject* obj);

 private:
  void HookCon(QWidget* con);
  void HookPanelDescendants(QWidget* panel, QWidget* topCon);
  void Unbind(TBindConProperty& aBinding);
  void OnDragPointMouseDown(TActiveCon& aActiveCon, TDragPoint& aDragPoint, QMouseEvent& event);

  TSystem& FSys;
  TConUserData FConUserData;
  TConMouseHook FConMouseHook;
  TLaidOutConList FLaidOutConList;
  TActiveConList FActiveConList;
  TLaidOutMessage FLaidOutMessage;
  TLaidOutContainer FLaidOutContainer;
  bool FViewLocked = false;
};

}  // namespace tessel
