#include "views/ideedit/uDesignOperation.h"

#include <QPointer>
#include <QWidget>

#include "business/project/uProjectManager.h"
#include "business/uOperation.h"
#include "common/params/uIPubConList.h"
#include "common/params/uSystemParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/actpanel/uIActPanel.h"
#include "entity/mediamodule/uIMediaModule.h"
#include "entity/programme/uDesignedObjectManager.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/property/uIPropertyView.h"
#include "entity/uEntity.h"
#include "forms/uSelecttCamerafrm.h"
#include "layoutbinding/uApplicationEvents.h"
#include "layoutbinding/uLayOutConDLL.h"
#include "layoutbinding/uLayoutLibraryUnavailable.h"
#include "views/actpanel/uConnectActPanel.h"
#include "views/ideedit/uEditMedia.h"
#include "views/ideedit/uPageDesignLink.h"
#include "views/params/uPubConList.h"
#include "views/ideedit/undo/uDesignUndo.h"
#include "views/project/uRecentProjectMenu.h"
#include "views/property/uPropertyViewManager.h"

TDesignOperation::TDesignOperation(IPubConList& aConList, TEntity& aEntity, TOperation& aOperation)
    : FEntity(aEntity), FOperation(aOperation) {
  TSystem::LifecycleEvent(QStringLiteral("+TDesignOperation"));
  IPubConList* conList = &aConList;
  QWidget* mainForm = conList->GetMainForm();
  QWidget* designPanel = conList->GetpnlDesign();
  TApplicationEvents* appEvents = TApplicationEvents::Of(conList->GetApplicationEvents());
  TEntity* entity = &aEntity;
  // The layout library needs the design panel.
  if (mainForm && designPanel && appEvents) {
    auto binding = std::make_shared<TLayOutConDLL>();
    // Without the library the program cannot edit anything; the user has
    // been told and start-up ends here.
    if (!binding->IsBound()) throw ELayoutLibraryUnavailable(binding->LibraryPath());
    binding->DllRun(mainForm, designPanel, &appEvents->Events(), entity->_MediaModule,
                    entity->_IDesignedObject);
    LayOutConDLL = binding.get();
    _ILayOutConDLL = binding;
    // From now on every page gets its container on the design panel.
    PageDesignLink =
        std::make_unique<TPageDesignLink>(designPanel, binding.get(), entity->_IActPanel);
    if (TScenePageManager* pages = entity->ScenePageManager())
      pages->SetDesignLink(PageDesignLink.get());
  }

  TEditMediaContext context;
  context.LayOutConDLL = _ILayOutConDLL.get();
  context.DesignedObject = entity->DesignedObjectManager();
  context.MediaModule = entity->MediaModule();
  context.ScenePages = entity->ScenePageManager();
  context.MainForm = mainForm;
  context.DesignPanel = designPanel;
  context.OpenPicture = [conList] { return conList->OpenPicture(QString()); };
  context.ChooseCamera = [window = QPointer<QWidget>(mainForm)] {
    return TSelectCameraDeviceForm::ChooseForNewMedia(window.data());
  };
  // The property panel lives in the entity layer and outlives the editing.
  context.ReadMediaData = [entity](const std::shared_ptr<TMediaData>& data) {
    if (entity->_IPropertyView) entity->_IPropertyView->ReadMediaData(data);
  };
  ConnectActPanel(context, entity->_IActPanel);
  // The page's background always covers the panel: a new panel size (a
  // project of another size, the background's size rows) resizes it.
  if (auto* registry = dynamic_cast<TPubConList*>(conList)) {
    FSizedRegistry = registry;
    registry->OnDesignPanelSized = [entity] {
      TDesignedObjectManager* designed = entity->DesignedObjectManager();
      TMediaObject* board = designed ? designed->GetMediaObject_WhiteBoard() : nullptr;
      if (!board) return;
      designed->UpdateMediaSize(board);
      if (board->DesignedMedia) board->DesignedMedia->RefreshMedia();
      // The background's rows, when they are the ones shown, show the size.
      IPropertyView* rows = entity->_IPropertyView.get();
      if (rows && board->DesignedMedia &&
          rows->GetCurrentDesignedMedia() == board->DesignedMedia.get())
        rows->ReadMediaData(board->MediaData);
    };
  }
  TIDEMessage::TLinks links;
  links.ScenePages = entity->ScenePageManager();
  links.MainForm = mainForm;
  // Arrows pressed while designing (the focus on the panel or the window
  // itself, not in a box or the page tree) get the keys that do move media.
  links.OnPlainArrowKey = [designPanel = QPointer<QWidget>(designPanel),
                           form = QPointer<QWidget>(mainForm), conList](QObject* receiver) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || !designPanel || !designPanel->isVisible()) return;
    if (widget != form && widget != designPanel && !designPanel->isAncestorOf(widget)) return;
    conList->OutPutStatusBarDelay(
        0, QStringLiteral("移动选中的媒体: Shift+方向键 1 像素, Ctrl+方向键 3 像素; "
                          "改变大小: Alt+方向键"),
        6000);
  };
  TPublicParameter* pub =
      Sys && Sys->FPublicObject ? Sys->FPublicObject->FPubParameter.get() : nullptr;
  if (TSystemParameter* settings = pub ? pub->SystemParameter.get() : nullptr)
    links.IsLoadingProject = [settings] { return settings->IsLoadingProject; };
  EditMedia = std::make_unique<TEditMedia>(
      std::move(context), TApplicationEvents::Of(conList->GetIDEMessage()), std::move(links));

  TEditMedia* edit = EditMedia.get();
  // Committed property rows are steps of the undo stack.
  if (auto* views = dynamic_cast<TPropertyViewManager*>(entity->_IPropertyView.get()))
    views->SetEditRecorder(
        [edit](const std::shared_ptr<TMediaData>& Bag, const std::function<void()>& Change) {
          edit->Undo->RecordPropertyEdit(Bag, Change);
        });
  if (FOperation.SystemRun)
    FOperation.SystemRun->OnFirstPage = [edit] { edit->SelectMediaControl->SelectWhiteBoard(); };
  if (TProjectManager* projects = FOperation.ProjectManager.get()) {
    RecentProjectMenu = std::make_unique<TRecentProjectMenu>(*projects->RecentProjectManager,
                                                             conList->GetRecentProjectMenuItem());
    ILayOutConDLL* dll = _ILayOutConDLL.get();
    if (TDesignedObjectManager* designed = entity->DesignedObjectManager())
      projects->Context.PrepareLoad = [designed, dll, edit] {
        designed->SetCurrentMediaObject(nullptr);
        if (edit->Context().InitActPanel) edit->Context().InitActPanel();
        // The library lets go of the controls of the programme that goes.
        if (dll) {
          dll->ClearActiveCon();
          dll->ClearLaidOutCon();
        }
        edit->LockDesignPanel->UnLock();
        // Nothing of the programme that goes can be undone.
        edit->Undo->Clear();
      };
    projects->Context.SetHandleMessages = [edit](bool on) {
      if (on)
        edit->EnableHandleMessage();
      else
        edit->DisableHandleMessage();
    };
  }
}

TDesignOperation::~TDesignOperation() {
  if (FSizedRegistry) FSizedRegistry->OnDesignPanelSized = nullptr;
  // The business layer outlives this one: nothing of it may call back here.
  if (TProjectManager* projects = FOperation.ProjectManager.get()) {
    projects->Context.PrepareLoad = nullptr;
    projects->Context.SetHandleMessages = nullptr;
  }
  if (FOperation.SystemRun) FOperation.SystemRun->OnFirstPage = nullptr;
  if (auto* views = dynamic_cast<TPropertyViewManager*>(FEntity._IPropertyView.get()))
    views->SetEditRecorder({});
  RecentProjectMenu.reset();
  // The pages outlive this layer; they must not reach the library any more.
  if (TScenePageManager* pages = FEntity.ScenePageManager()) pages->SetDesignLink(nullptr);
  PageDesignLink.reset();
  // The library is freed (DllFree) before the editing objects whose
  // callbacks it may still reach.
  LayOutConDLL = nullptr;
  _ILayOutConDLL.reset();
  EditMedia.reset();
  TSystem::LifecycleEvent(QStringLiteral("-TDesignOperation"));
}

TDesignedObject* TDesignOperation::CreateMedia(const QString& MediaObjectClassName,
                                               std::int32_t MediaTag) {
  if (!EditMedia) return nullptr;
  TDesignedObject* item = EditMedia->SelectMediaControl->Execute(MediaObjectClassName, MediaTag);
  if (item) EditMedia->Undo->RecordAddMedia(item);
  return item;
}
