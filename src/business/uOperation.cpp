#include "uOperation.h"

#include "business/project/uConsoleProjectDialogs.h"
#include "business/project/uProjectDialogs.h"
#include "business/project/uProjectManager.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/designed/uDesignedObjectManager.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/uEntity.h"

namespace {

std::unique_ptr<IProjectDialogs> makeProjectDialogs(IPubConList* pubConList) {
  QWidget* mainForm = pubConList ? pubConList->GetMainForm() : nullptr;
  if (mainForm) return std::make_unique<TProjectDialogs>(mainForm);
  return std::make_unique<TConsoleProjectDialogs>();
}

}  // namespace

TOperation::TOperation(const QStringList& arguments) {
  TSystem::LifecycleEvent(QStringLiteral("+TOperation"));
  SystemDebug = std::make_unique<TSystemDebug>();
  SystemRun = std::make_unique<TSystemRun>(arguments);
  TSystem::LifecycleEvent(QStringLiteral("+TSystemRun"));

  TPublicParameter* pub =
      Sys && Sys->FPublicObject ? Sys->FPublicObject->FPubParameter.get() : nullptr;
  TEntity* entity = Sys ? Sys->FEntityObject.get() : nullptr;
  if (entity && entity->FScenePageManager) {
    IPubConList* conList = pub ? pub->_IPubConList.get() : nullptr;
    ProjectDialogs = makeProjectDialogs(conList);
    ProjectManager = std::make_unique<TProjectManager>(
        *entity->FScenePageManager, pub ? pub->SystemParameter.get() : nullptr, *ProjectDialogs);
    if (conList)
      ProjectManager->Context.ComputeOldViewSize = [conList] {
        return conList->ComputeOldViewSize();
      };
    if (TDesignedObjectManager* designed = entity->DesignedObjectManager())
      ProjectManager->Context.PrepareLoad = [designed] {
        designed->SetCurrentMediaObject(nullptr);
      };
    TSystem::LifecycleEvent(QStringLiteral("+TProjectManager"));
  }
}

TOperation::~TOperation() {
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
