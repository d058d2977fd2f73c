#pragma once

#include "uBindConProperty.h"

#include <memory>

namespace tessel {

// One bound control; the host keeps a pointer to it as its opaque handle.
// (Qt controls have no replaceable mouse-handler slots, so there are no
// previous handlers to keep: the library filters the control's events.)
class TLaidOutCon {
 public:
  TLaidOutCon() : FBindConProperty(std::make_unique<TBindConProperty>()) {
    FBindConProperty->LaidOutCon = this;
  }

  TBindConProperty& BindConProperty() { return *FBindConProperty; }
  bool EnabledZoom = true;

 private:
  std::unique_ptr<TBindConProperty> FBindConProperty;
};

}  // namespace tessel
