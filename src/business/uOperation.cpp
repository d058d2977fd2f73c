#include "uOperation.h"

#include "business/ideedit/uEditMedia.h"
#include "business/ideedit/uPageDesignLink.h"
#include "business/project/uConsoleProjectDialogs.h"
#include "business/project/uProjectDialogs.h"
#include "business/project/uProjectManager.h"
#include "common/params/uSystemParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/designed/uDesignedObjectManager.h"
#include "entity/mediamodule/uIMediaModule.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/property/uIPropertyView.h"
#include "entity/uEntity.h"
#include "layoutbinding/uApplicationEvents.h"
#include "layoutbinding/uLayOutConDLL.h"
#include "layoutbinding/uLayoutLibraryUnavailable.h"

namespace {

std::unique_ptr<IProjectDialogs> makeProjectDialogs(IPubConList* pubConList) {
  QWidget* mainForm = pubConList ? pubConList->GetMainForm() : nullptr;
  if (mainForm) return std::make_unique<TProjectDialogs>(mainForm);
  return std::make_unique<TConsoleProjectDialogs>();
}

TApplicationEvents* applicationEvents(QObject* component) {
  return TApplicationEvents::Of(component);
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
  IPubConList* conList = pub ? pub->_IPubConList.get() : nullptr;
  QWidget* mainForm = conList ? conList->GetMainForm() : nullptr;
  QWidget* designPanel = conList ? conList->GetpnlDesign() : nullptr;
  TApplicationEvents* appEvents =
      conList ? applicationEvents(conList->GetApplicationEvents()) : nullptr;
  // The layout library needs the design panel; headless there is none.
  if (entity && mainForm && designPanel && appEvents) {
    auto binding = std::make_shared<TLayOutConDLL>();
    // Without the library the program cannot edit anything; the user has
    // been told and start-up ends here.
    if (!binding->IsBound()) throw ELayoutLibraryUnavailable(binding->LibraryPath());
    binding->DllRun(mainForm, designPanel, &appEvents->Events(), entity->_MediaModule,
                    entity->_IDesignedObject);
    LayOutConDLL = binding.get();
    _ILayOutConDLL = binding;
    // From now on every page gets its container on the design panel.
    PageDesignLink = std::make_unique<TPageDesignLink>(designPanel, binding.get());
    if (TScenePageManager* pages = entity->ScenePageManager())
      pages->SetDesignLink(PageDesignLink.get());
  }
  if (entity) {
    TEditMediaContext context;
    context.LayOutConDLL = _ILayOutConDLL.get();
    context.DesignedObject = entity->DesignedObjectManager();
    context.MediaModule = entity->MediaModule();
    context.ScenePages = entity->ScenePageManager();
    context.MainForm = mainForm;
    context.DesignPanel = designPanel;
    if (conList) context.OpenPicture = [conList] { return conList->OpenPicture(QString()); };
    // The property panel lives in the entity layer and outlives the editing.
    context.ReadMediaData = [entity](const std::shared_ptr<TMediaData>& data) {
      if (entity->_IPropertyView) entity->_IPropertyView->ReadMediaData(data);
    };
    TIDEMessage::TLinks links;
    links.ScenePages = entity->ScenePageManager();
    links.MainForm = mainForm;
    if (TSystemParameter* settings = pub ? pub->SystemParameter.get() : nullptr)
      links.IsLoadingProject = [settings] { return settings->IsLoadingProject; };
    EditMedia = std::make_unique<TEditMedia>(
        std::move(context), conList ? applicationEvents(conList->GetIDEMessage()) : nullptr,
        std::move(links));
  }
  if (entity && entity->FScenePageManager) {
    ProjectDialogs = makeProjectDialogs(conList);
    ProjectManager = std::make_unique<TProjectManager>(
        *entity->FScenePageManager, pub ? pub->SystemParameter.get() : nullptr, *ProjectDialogs);
    if (conList)
      ProjectManager->Context.ComputeOldViewSize = [conList] {
        return conList->ComputeOldViewSize();
      };
    TEditMedia* edit = EditMedia.get();
    ILayOutConDLL* dll = _ILayOutConDLL.get();
    if (TDesignedObjectManager* designed = entity->DesignedObjectManager())
      ProjectManager->Context.PrepareLoad = [designed, dll, edit] {
        designed->SetCurrentMediaObject(nullptr);
        // The library lets go of the controls of the programme that goes.
        if (dll) {
          dll->ClearActiveCon();
          dll->ClearLaidOutCon();
        }
        if (edit) edit->LockDesignPanel->UnLock();
      };
    if (edit)
      ProjectManager->Context.SetHandleMessages = [edit](bool on) {
        if (on)
          edit->EnableHandleMessage();
        else
          edit->DisableHandleMessage();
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
  // The pages outlive this layer; they must not reach the library any more.
  if (Sys && Sys->FEntityObject && Sys->FEntityObject->ScenePageManager())
    Sys->FEntityObject->ScenePageManager()->SetDesignLink(nullptr);
  PageDesignLink.reset();
  // The library is freed (DllFree) before the editing objects whose
  // callbacks it may still reach.
  LayOutConDLL = nullptr;
  _ILayOutConDLL.reset();
  EditMedia.reset();
  SystemRun.reset();
  TSystem::LifecycleEvent(QStringLiteral("-TSystemRun"));
  SystemDebug.reset();
  TSystem::LifecycleEvent(QStringLiteral("-TOperation"));
}

TDesignedObject* TOperation::CreateMedia(const QString& MediaObjectClassName,
                                         std::int32_t MediaTag) {
  if (!EditMedia) return nullptr;
  return EditMedia->SelectMediaControl->Execute(MediaObjectClassName, MediaTag);
}
