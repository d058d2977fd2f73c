/*
 * Binds host controls to records and hooks their mouse events. A panel kind's descendants are
 * hooked as well and act for their top control. A hooked press comes back through
 * OnHookedMouseDown to TLayOutCon; a destroyed control comes back through OnHookedDestroyed, which
 * unbinds it. Selection changes go through TActiveConList together with the view lock. A record
 * must leave the selection before its binding goes, because selection records point into bindings.
 */
#include "uLaidOutConManagement.h"

#include "uLayOutCon.h"
#include "uOutlineOverlay.h"
#include "uPublicComponent.h"
#include "uSystem.h"

#include <QMouseEvent>
#include <QWidget>

#include <cstring>
#include <vector>

namespace tessel {

namespace {

// The panel kinds whose children act as part of the bound control.
bool IsPanelKind(const QWidget* w) {
  // The match is on the most derived class name, so a subclass of these panels with its own name
  // is not treated as a panel.
  const char* name = w->metaObject()->className();
  return std::strcmp(name, "TPanel") == 0 || std::strcmp(name, "TFramePanel") == 0 ||
         std::strcmp(name, "TTransPanel") == 0;
}

bool IsLibraryWidget(const QObject* o) {
  // The library's handles and outline overlay sit among the controls but must never be hooked or
  // tied to a bound control.
  return qobject_cast<const TDragPoint*>(o) || qobject_cast<const TOutlineOverlay*>(o);
}

}  // namespace

TLaidOutConManagement::TLaidOutConManagement(TSystem& aSys, QWidget* ALaidOutContainer,
                                             TTesselAppEvents* aApplicationEvents)
    : FSys(aSys),
      FConMouseHook(*this),
      FLaidOutMessage(aSys, aApplicationEvents),
      FLaidOutContainer(aSys, ALaidOutContainer) {}

TLaidOutConManagement::~TLaidOutConManagement() {
  // The selection records point into the bindings: they go first.
  FActiveConList.Clear();
}

TLaidOutCon* TLaidOutConManagement::AddDragCon(QWidget* con, TDesignedMediaRef DesignedMedia) {
  // A control that already holds a binding is refused with null, so one control never gets two
  // records.
  if (!con || FConUserData.Binding(con)) return nullptr;
  TLaidOutCon* laidOutCon = FLaidOutConList.Add();
  TBindConProperty& binding = laidOutCon->BindConProperty();
  binding.Con = con;
  binding.DesignedMedia = DesignedMedia;
  FConUserData.SetBinding(con, &binding);
  HookCon(con);
  return laidOutCon;
}

void TLaidOutConManagement::BindLaidOutCon(TLaidOutCon* LaidOutCon, QWidget* con,
                                           TDesignedMediaRef DesignedMedia) {
  // Only a record that this list owns can be rebound; a foreign or stale pointer is ignored.
  if (!con || !IsLaidOutCon(LaidOutCon)) return;
  TBindConProperty& binding = LaidOutCon->BindConProperty();
  binding.Con = con;
  binding.DesignedMedia = DesignedMedia;
  FConUserData.SetBinding(con, &binding);
  HookCon(con);
}

void TLaidOutConManagement::HookCon(QWidget* con) {
  FConMouseHook.Hook(con);
  HookPanelDescendants(con, con);
}

void TLaidOutConManagement::HookPanelDescendants(QWidget* panel, QWidget* topCon) {
  // The recursion stops at the first child that is not a panel kind. A panel nested in a panel is
  // still walked, and each of its descendants is pointed at the same topCon.
  if (!IsPanelKind(panel)) return;
  for (QObject* child : panel->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || w->isWindow() || IsLibraryWidget(w)) continue;
    FConMouseHook.Hook(w);
    FConUserData.SetTopCon(w, topCon);
    HookPanelDescendants(w, topCon);
  }
}

void TLaidOutConManagement::DeleteLaidOutCon(QWidget* con) {
  TBindConProperty* binding = FConUserData.Binding(con);
  if (!binding) return;
  Unbind(*binding);
}

void TLaidOutConManagement::Unbind(TBindConProperty& aBinding) {
  // The order matters. The slot is cleared first, then a selected record is deselected and the
  // handles are refreshed, and only then is the record destroyed. Remove frees the record that
  // owns aBinding, so aBinding must not be used after it.
  FConUserData.ClearBinding(&aBinding);
  if (aBinding.ActiveCon) {
    DeselectCon(aBinding);
    UpdateHandleDisplay();
  }
  FLaidOutConList.Remove(aBinding.LaidOutCon);
}

void TLaidOutConManagement::ClearLaidOutCon() {
  // Selection records must not outlive the bindings they point to.
  ClearActiveCon();
  FConUserData.ClearAllBindings();
  FLaidOutConList.Clear();
}

void TLaidOutConManagement::SelectCon(TBindConProperty& aBinding) {
  // The view lock is passed so that new handles match it. The callback routes a press on any of
  // this control's drag points back to OnDragPointMouseDown.
  FActiveConList.Select(aBinding, FViewLocked,
                        [this](TActiveCon& activeCon, TDragPoint& dragPoint, QMouseEvent& event) {
                          OnDragPointMouseDown(activeCon, dragPoint, event);
                        });
}

void TLaidOutConManagement::DeselectCon(TBindConProperty& aBinding) {
  FActiveConList.Deselect(aBinding);
}

void TLaidOutConManagement::AddActiveCon(QWidget* con) {
  TBindConProperty* binding = FConUserData.Binding(con);
  if (!binding) return;
  SelectCon(*binding);
  UpdateHandleDisplay();
}

void TLaidOutConManagement::ClearActiveCon() {
  FActiveConList.Clear();
}

void TLaidOutConManagement::UpdateHandleDisplay() {
  FActiveConList.UpdateHandleDisplay(FViewLocked);
}

void TLaidOutConManagement::DropNestedMembers() {
  // The loop collects first and deselects afterwards, because deselecting inside the loop would
  // shift the indices it walks. Example: a selected panel P with a selected child C. C's parent
  // chain reaches P, whose binding is active and is P's own, so C is dropped and P stays.
  std::vector<TBindConProperty*> nested;
  for (int i = 0; i < FActiveConList.Count(); ++i) {
    TBindConProperty& binding = FActiveConList.Item(i)->BindConProperty();
    for (const QWidget* up = binding.Con ? binding.Con->parentWidget() : nullptr; up;
         up = up->parentWidget()) {
      const TBindConProperty* upBinding = FConUserData.Binding(up);
      // Only an ancestor that is itself a selected bound control counts.
      if (upBinding && upBinding->ActiveCon && upBinding->Con == up) {
        nested.push_back(&binding);
        break;
      }
    }
  }
  for (TBindConProperty* binding : nested) DeselectCon(*binding);
  UpdateHandleDisplay();
}

bool TLaidOutConManagement::IsActiveCon(const TActiveCon* aActiveCon) const {
  for (int i = 0; i < FActiveConList.Count(); ++i)
    if (FActiveConList.Item(i) == aActiveCon) return true;
  return false;
}

void TLaidOutConManagement::LockView() {
  FViewLocked = true;
  // With exactly one control selected, its handles are deactivated while the view is locked; a
  // multi-selection is left as it is.
  if (FActiveConList.Count() == 1) FActiveConList.Item(0)->Deactivate();
}

void TLaidOutConManagement::UnLockView() {
  FViewLocked = false;
  // With exactly one control selected, it is reactivated with FViewLocked already false.
  if (FActiveConList.Count() == 1) FActiveConList.Item(0)->Activate(FViewLocked);
}

void TLaidOutConManagement::SetEnabledZoom(TLaidOutCon* LaidOutCon, bool aEnabled) {
  if (!IsLaidOutCon(LaidOutCon)) return;
  LaidOutCon->EnabledZoom = aEnabled;
  TActiveCon* activeCon = LaidOutCon->BindConProperty().ActiveCon;
  if (!activeCon) return;
  // A member of a multi-selection keeps its grey corners.
  if (aEnabled && FActiveConList.Count() < 2)
    activeCon->Activate(FViewLocked);
  else if (!aEnabled)
    activeCon->Deactivate();
}

QRect TLaidOutConManagement::ScreenBounds(const QWidget* con) {
  const QRect bounds = con->geometry();
  const QWidget* parent = con->parentWidget();
  // geometry() is relative to the parent, so the top-left corner is mapped through the parent to
  // the screen. A control with no parent has its geometry returned unchanged.
  return parent ? QRect(parent->mapToGlobal(bounds.topLeft()), bounds.size()) : bounds;
}

void TLaidOutConManagement::ApplyBounds(TActiveCon& aActiveCon, const QRect& aBounds) {
  QWidget* con = aActiveCon.BindConProperty().Con;
  if (!con) return;
  // aBounds goes to setGeometry as given, so it is in the parent's coordinates, and the handles
  // are placed from the same rectangle.
  con->setGeometry(aBounds);
  aActiveCon.PlaceDragPoints(aBounds);
}

void TLaidOutConManagement::OnHookedMouseDown(QWidget* con, QMouseEvent& event) {
  // The press is observed first, so the button and position are current when the selection code
  // reads the input state.
  FSys.PublicComponent().InputState().Observe(event);
  const TConUserData::TSlot slot = FConUserData.Slot(con);
  // A panel descendant acts for the bound control its slot names.
  TBindConProperty* binding = slot.Binding ? slot.Binding : FConUserData.Binding(slot.TopCon);
  if (!binding || !binding->Con) return;
  TLayOutCon* layOutCon = FSys.LayOutCon();
  if (!layOutCon) {
    // A missing TLayOutCon is reported through the error reporter, and the press is ignored.
    FSys.PublicComponent().Exception().HandleException("TLaidOutCon.OnConMouseDown erro");
    return;
  }
  layOutCon->OnConMouseDown(*binding, event.button());
}

void TLaidOutConManagement::OnDragPointMouseDown(TActiveCon& aActiveCon, TDragPoint& aDragPoint,
                                                 QMouseEvent& event) {
  FSys.PublicComponent().InputState().Observe(event);
  TLayOutCon* layOutCon = FSys.LayOutCon();
  if (!layOutCon) {
    FSys.PublicComponent().Exception().HandleException("TActiveCon.OnDragPointMouseDown erro");
    return;
  }
  layOutCon->OnDragPointMouseDown(aActiveCon, aDragPoint, event.button());
}

void TLaidOutConManagement::OnHookedDestroyed(QObject* obj) {
  // The slot is dropped first, so no lookup can find the dying object.
  FConUserData.Forget(obj);
  // A control destroyed while still bound takes its record with it, so no
  // selection record or later step is left holding a dead control.
  for (int i = FLaidOutConList.Count() - 1; i >= 0; --i) {
    TBindConProperty& binding = FLaidOutConList.Item(i)->BindConProperty();
    if (binding.Con == obj) Unbind(binding);
  }
}

}  // namespace tessel
