/*
 * Creates the program-wide components in a fixed order, logging a lifecycle event after creating
 * the exception and close-system components, and frees them in the reverse order, logging each
 * matching removal after its reset.
 */
#include "uPublicComponent.h"

#include "common/uSystem.h"

TPublicComponent::TPublicComponent() {
  FException = std::make_unique<TException>();
  TSystem::LifecycleEvent(QStringLiteral("+TException"));
  CloseSystem = std::make_unique<TCloseSystem>();
  TSystem::LifecycleEvent(QStringLiteral("+TCloseSystem"));
  LoadProjectPrompt = std::make_unique<TLoadProjectPrompt>();
  ACSSoundSpectrum = std::make_unique<TACSSoundSpectrum>();
}

TPublicComponent::~TPublicComponent() {
  ACSSoundSpectrum.reset();
  LoadProjectPrompt.reset();
  CloseSystem.reset();
  TSystem::LifecycleEvent(QStringLiteral("-TCloseSystem"));
  FException.reset();
  TSystem::LifecycleEvent(QStringLiteral("-TException"));
}
