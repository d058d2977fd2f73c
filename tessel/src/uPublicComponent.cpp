/*
 * Builds the shared component, falling back to an event-driven input state when the caller passes
 * none.
 */
#include "uPublicComponent.h"

#include "uEventInputState.h"

namespace tessel {

TPublicComponent::TPublicComponent(QWidget* AHandle, std::unique_ptr<IInputState> aInputState)
    : FApplicationHandle(AHandle),
      FException(AHandle),
      FInputState(aInputState ? std::move(aInputState) : std::make_unique<TEventInputState>()) {}

}  // namespace tessel
