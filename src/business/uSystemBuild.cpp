/*
 * Builds the system's layers in dependency order: public, then entity, then business. Between the
 * first two, the page manager is linked to the public sound spectrum. BeforeRun runs before the
 * start-up runner, so the hooks it attaches are in place when the first programme opens.
 */
#include "business/uSystemBuild.h"

#include "business/project/uIProjectDialogs.h"
#include "business/uOperation.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/uEntity.h"

void TSystemBuild::Build(TSystem& System, const TSystemBuildOptions& Options) {
  System.FPublicObject = std::make_unique<TPublic>(Options.MainWindow);
  System.FEntityObject = MakeLayer<TEntity>();
  // The sound spectrum media show what the program's listener hears.
  if (TScenePageManager* pages = System.FEntityObject->ScenePageManager())
    pages->SoundSpectrum = System.FPublicObject->PublicComponent->ACSSoundSpectrum.get();
  // When MakeProjectDialogs is unset, null is passed, and TOperation falls back to console
  // dialogs.
  System.FOperationObject = MakeLayer<TOperation>(
      Options.Arguments, Options.MakeProjectDialogs ? Options.MakeProjectDialogs() : nullptr);
  if (Options.BeforeRun) Options.BeforeRun();
  System.FOperationObject->SystemRun->Execute();
}
