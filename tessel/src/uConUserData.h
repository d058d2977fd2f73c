#pragma once

#include "uBindConProperty.h"

#include <QHash>

class QObject;
class QWidget;

namespace tessel {

// The one user-data slot the library keeps per hooked control: a bound
// control's slot holds its binding, a hooked panel descendant's slot names the
// bound control it belongs to. Kept here, keyed by the control, rather than
// on the control itself, so a control that is already gone is simply not
// found.
class TConUserData {
 public:
  struct TSlot {
    TBindConProperty* Binding = nullptr;
    QWidget* TopCon = nullptr;
  };

  TSlot Slot(const QObject* con) const { return FSlots.value(con); }
  TBindConProperty* Binding(const QObject* con) const { return FSlots.value(con).Binding; }
  void SetBinding(const QObject* con, TBindConProperty* aBinding) {
    FSlots[con] = {aBinding, nullptr};
  }
  void SetTopCon(const QObject* con, QWidget* aTopCon) { FSlots[con] = {nullptr, aTopCon}; }
  void Clear(const QObject* con) { FSlots[con] = {}; }
  void Forget(const QObject* con) { FSlots.remove(con); }
  // Empties every slot that holds aBinding (a re-bound record may still sit in
  // its previous control's slot).
  void ClearBinding(const TBindConProperty* aBinding) {
    for (TSlot& slot : FSlots)
      if (slot.Binding == aBinding) slot = {};
  }
  void ClearAllBindings() {
    for (TSlot& slot : FSlots) slot.Binding = nullptr;
  }

 private:
  QHash<const QObject*, TSlot> FSlots;
};

}  // namespace tessel
