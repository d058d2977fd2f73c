#include "uPublic.h"

#include "common/uSystem.h"

TPublic::TPublic(ISharedControlsSource* mainWindow) {
  TSystem::LifecycleEvent(QStringLiteral("+TPublic"));
  FPubParameter = std::make_unique<TPublicParameter>(mainWindow);
  PublicComponent = std::make_unique<TPublicComponent>();
}

TPublic::~TPublic() {
  // The components may report through the registry, so they go first.
  PublicComponent.reset();
  FPubParameter.reset();
  TSystem::LifecycleEvent(QStringLiteral("-TPublic"));
}
