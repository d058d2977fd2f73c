/*
 * Builds and tears down the business layer. The constructor creates the debug switches and the
 * start-up runner, and creates the project manager only when the entity layer already has a scene
 * page manager. When no dialogs were given, console dialogs are used. The destructor releases
 * these in dependency order and logs each lifecycle step.
 */
#include "uOperation.h"

#include "business/project/uConsoleProjectDialogs.h"
#include "business/project/uProjectManager.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/uEntity.h"

TOperation::TOperation(const QStringList& arguments,
                       std::unique_ptr<IProjectDialogs> aProjectDialogs)
    : ProjectDialogs(std::move(aProjectDialogs)) {
  TSystem::LifecycleEvent(QStringLiteral("+TOperation"));
  SystemDebug = std::make_unique<TSystemDebug>();
  SystemRun = std::make_unique<TSystemRun>(arguments);
  TSystem::LifecycleEvent(QStringLiteral("+TSystemRun"));

  // Each missing link among Sys, its public layer and the settings leaves the pointer null; a null
  // settings pointer is passed on to the project manager.
  TPublicParameter* pub =
      Sys && Sys->FPublicObject ? Sys->FPublicObject->FPubParameter.get() : nullptr;
  TEntity* entity = Sys ? Sys->FEntityObject.get() : nullptr;
  IPubConList* conList = pub ? pub->_IPubConList.get() : nullptr;
  if (entity && entity->FScenePageManager) {
    // The project manager is given a reference to the dialogs, so they must exist before it is
    // built.
    if (!ProjectDialogs) ProjectDialogs = std::make_unique<TConsoleProjectDialogs>();
    ProjectManager = std::make_unique<TProjectManager>(
        *entity->FScenePageManager, pub ? pub->SystemParameter.get() : nullptr, *ProjectDialogs);
    // Without a connection list, the ComputeOldViewSize hook stays unset.
    if (conList)
      ProjectManager->Context.ComputeOldViewSize = [conList] {
        return conList->ComputeOldViewSize();
      };
    TSystem::LifecycleEvent(QStringLiteral("+TProjectManager"));
  }
}

TOperation::~TOperation() {
  // The project manager goes before the dialogs it references.
  if (ProjectManager) {
    ProjectManager.reset();
    TSystem::LifecycleEvent(QStringLiteral("-TProjectManager"));
  }
  ProjectDialogs.reset();
  SystemRun.reset();
  TSystem::LifecycleEvent(QStringLiteral("-TSystemRun"));
  SystemDebug.reset();
  TSystem::LifecycleEvent(QStringLiteral("-TOperation"));
}
