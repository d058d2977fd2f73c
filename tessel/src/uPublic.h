#pragma once

#include "uPublicComponent.h"

namespace tessel {

// The library's shared layer: one TPublicComponent.
class TPublic {
 public:
  TPublic(QWidget* AHandle, std::unique_ptr<IInputState> aInputState)
      : FPublicComponent(AHandle, std::move(aInputState)) {}

  TPublicComponent& PublicComponent() { return FPublicComponent; }

 private:
  TPublicComponent FPublicComponent;
};

}  // namespace tessel
