/*
 * Builds, in its constructor, every link between the main window and the program layers reached
 * through the global Sys: the page browse tree and page-note window, edit and media-creation
 * commands, undo, the show, and the safety handlers. Each Link step returns quietly when a layer
 * it needs is missing. Commands are registered by name with SetCommandHandler. The destructor
 * clears names and unhooks callbacks before freeing what they reach. Order matters: LinkUndo and
 * LinkShow use FPageBrowse from LinkPageBrowse, and the sound links' recorder reads FShowCommands
 * made by LinkShow. Most handlers re-fetch layers at call time or hold weak pointers, so they do
 * nothing once their target is gone.
 */
#include "forms/uMainFormLinks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTreeWidget>

#include "business/show/uRecordingRecovery.h"
#include "business/show/uShowCommands.h"
#include "business/show/uShowControl.h"
#include "business/uOperation.h"
#include "common/params/uIPubConList.h"
#include "common/params/uPublicParameter.h"
#include "common/params/uSystemParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/mediamodule/uMediaModule.h"
#include "entity/programme/pagemedia/uPageMedia_Cursor.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/property/uIPropertyView.h"
#include "entity/uEntity.h"
#include "forms/uLockPlayfrm.h"
#include "forms/uMainFormSoundLinks.h"
#include "forms/uMainFormTitle.h"
#include "forms/uMainfrm.h"
#include "forms/uPageViewNotefrm.h"
#include "forms/uSelectCursorfrm.h"
#include "layoutbinding/uILayOutConDLL.h"
#include "platform/av/uUnfinishedRecordings.h"
#include "platform/process/uTerminationSignals.h"
#include "views/browse/uPageBrowseManagement.h"
#include "views/dialogs/uMessageDlgForm.h"
#include "views/ideedit/uDesignOperation.h"
#include "views/ideedit/uEditMedia.h"
#include "views/ideedit/undo/uDesignUndo.h"
#include "views/pagemedia/uCursorPointerTracker.h"
#include "views/playback/uPlayVideoWindow.h"
#include "views/property/uPropertyClickWatcher.h"
#include "views/showpanel/uShowPanelMirror.h"

namespace {

// Each helper walks the Sys chain and returns null as soon as one link is missing.
IPubConList* PubConList() {
  return Sys && Sys->FPublicObject && Sys->FPublicObject->FPubParameter
             ? Sys->FPublicObject->FPubParameter->_IPubConList.get()
             : nullptr;
}

TSystemParameter* Settings() {
  return Sys && Sys->FPublicObject && Sys->FPublicObject->FPubParameter
             ? Sys->FPublicObject->FPubParameter->SystemParameter.get()
             : nullptr;
}

TScenePageManager* ScenePages() {
  return Sys && Sys->FEntityObject ? Sys->FEntityObject->ScenePageManager() : nullptr;
}

TEditMedia* EditMedia() {
  return Sys && Sys->FDesignObject ? Sys->FDesignObject->EditMedia.get() : nullptr;
}

ILayOutConDLL* LayOutConDLL() {
  return Sys && Sys->FDesignObject ? Sys->FDesignObject->_ILayOutConDLL.get() : nullptr;
}

// The media classes whose buttons create media (each button is named after
// the class it creates).
const char* const kMediaButtons[] = {"TMediaObject_Text",     "TMediaObject_ScrollText",
                                     "TMediaObject_RollText", "TMediaObject_DateTime",
                                     "TMediaObject_PIC",      "TMediaObject_PICEx",
                                     "TMediaObject_Video",    "TMediaObject_Camera"};

}  // namespace

TMainFormLinks::TMainFormLinks(TMainForm& aMainForm) : FMainForm(aMainForm) {
  TScenePageManager* pages = ScenePages();
  if (Sys && Sys->FEntityObject && Sys->FEntityObject->_IPropertyView) {
    FPropertyClickWatcher =
        std::make_unique<TPropertyClickWatcher>(Sys->FEntityObject->_IPropertyView.get());
    // An application-wide filter, so clicks anywhere reach the watcher; it is removed in the
    // destructor before the watcher is freed.
    qApp->installEventFilter(FPropertyClickWatcher.get());
  }
  if (pages)
    FCursorTracker =
        std::make_unique<TCursorPointerTracker>(*pages, FMainForm.pnlDesign, FMainForm.btnCursor);
  // This order is required: page browse first (undo and show hook into it), show before the sound
  // links' recorder is called.
  LinkPageBrowse();
  LinkEditCommands();
  LinkUndo();
  LinkShow();
  LinkSafety();
  // The recorder is fetched at call time and is null when there are no show commands or no
  // recording show control.
  FSoundLinks = std::make_unique<TMainFormSoundLinks>(
      FMainForm, [this]() -> std::shared_ptr<TVideoRecordControl> {
        std::shared_ptr<TShowControl> show =
            FShowCommands ? FShowCommands->Control().RecordingShowControl() : nullptr;
        // Kept alive with its pipeline while the window uses it.
        return show ? std::shared_ptr<TVideoRecordControl>(show, &show->VideoRecordControl)
                    : nullptr;
      });
  // TMainFormTitle makes itself a child of the window; FTitle is a QPointer so the destructor sees
  // null if the window already deleted it.
  FTitle = new TMainFormTitle(FMainForm);
}

TMainFormLinks::~TMainFormLinks() {
  // The termination notifier goes first, so a signal cannot start a terminate while the rest is
  // being torn down.
  FTerminationNotifier.reset();
  FSoundLinks.reset();
  // A repair still running is cancelled; its recording stays listed.
  FRecovery.reset();
  // Deleting through the QPointer is a no-op when the title is already gone.
  delete FTitle.data();
  // The window's commands must not reach what goes now.
  FMainForm.SetShowCommands(nullptr);
  // The connected lambda captures this, so it is cut before this object dies.
  QObject::disconnect(FUndoState);
  if (TEditMedia* edit = EditMedia()) edit->Undo->OnHint = nullptr;
  // These names are reset to empty handlers because their handlers reach objects freed below.
  for (const char* name : {"mnuPlayVideo", "btnPageNote", "btnCursor", "mnuUndo", "mnuRedo"})
    FMainForm.SetCommandHandler(QLatin1String(name), {});
  for (const char* kind : kMediaButtons) FMainForm.SetCommandHandler(QLatin1String(kind), {});
  FMainForm.SetCommandHandler(QStringLiteral("TMediaObject_Video_URL"), {});
  if (TEditMedia* edit = EditMedia()) edit->IDEMessage->SetShowPageViewNote({});
  // The window's share was dropped above, so this release can end the show commands; the weak
  // pointers in the play and lock handlers then find nothing.
  FShowCommands.reset();
  // The page-note window is deleted before the page browse it is attached to.
  if (PageViewNoteForm) {
    delete PageViewNoteForm;
    PageViewNoteForm = nullptr;
  }
  FPageBrowse.reset();
  FCursorTracker.reset();
  if (FPropertyClickWatcher) qApp->removeEventFilter(FPropertyClickWatcher.get());
  FPropertyClickWatcher.reset();
}

void TMainFormLinks::LinkPageBrowse() {
  TScenePageManager* pages = ScenePages();
  if (!pages) return;
  FPageBrowse = std::make_unique<TPageBrowseManagement>(*pages, FMainForm.tvPageBrowse);
  // The page browse uses this to switch the design panel's message handling off and back on;
  // nothing happens without an edit layer.
  FPageBrowse->EnableDesignMessages = [](bool on) {
    if (TEditMedia* edit = EditMedia()) {
      if (on)
        edit->EnableHandleMessage();
      else
        edit->DisableHandleMessage();
    }
  };
  // Freed by this object (above), never by the window, so that it cannot
  // outlive the page browse it listens to.
  PageViewNoteForm = new TPageViewNoteForm(&FMainForm);
  PageViewNoteForm->Attach(FPageBrowse.get(), pages);
  TMainForm* form = &FMainForm;
  // One toggle serves both the button and the IDE message; it opens at the property view's
  // top-left point and does nothing once the note window is deleted.
  auto toggleNote = [form] {
    if (PageViewNoteForm) PageViewNoteForm->ToggleForm(form->GetPropertyViewLeftTopPoint());
  };
  FMainForm.SetCommandHandler(QStringLiteral("btnPageNote"), toggleNote);
  if (TEditMedia* edit = EditMedia()) edit->IDEMessage->SetShowPageViewNote(toggleNote);
  // The current page's cursor media is looked up per click; no current page or no cursor media
  // means no dialog. TSelectCursorForm::Ask is passed as the chooser.
  FMainForm.SetCommandHandler(QStringLiteral("btnCursor"), [] {
    TScenePageManager* current = ScenePages();
    if (TPageMedia_Cursor* cursor = current ? current->GetCurrentPageMediaCursor() : nullptr)
      cursor->SelectCursor(&TSelectCursorForm::Ask);
  });
}

void TMainFormLinks::LinkEditCommands() {
  TEditMedia* edit = EditMedia();
  if (!edit) return;
  // The handlers capture the raw edit pointer, so they rely on the edit layer living as long as
  // the window's commands.
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"mnuDelete", [edit] { edit->DeleteConsControl->ShortCutKey_Delete(); }},
      {"mnuSelectAll",
       [] {
         // Select-all goes through the layout DLL, looked up at each call.
         if (ILayOutConDLL* dll = LayOutConDLL()) dll->ShortCutKey_Ctrl_A();
       }},
      {"mnuBringToFront", [edit] { edit->BringToFront(); }},
      {"mnuSendToBack", [edit] { edit->SendToBack(); }},
      {"mnuShowAll", [edit] { edit->ShowAll(); }},
      {"mnuHideSelected", [edit] { edit->HideSelectedMedia(); }},
      {"mnuHideAll", [edit] { edit->HideAll(); }},
      {"mnuLockPanel", [edit] { edit->LockDesignPanel->Lock(); }},
      {"mnuUnlockPanel", [edit] { edit->LockDesignPanel->UnLock(); }},
      // The box drives the lock itself (SetLockCheckBox); its command only
      // has to be available.
      {"chkLockPanel", [] {}},
  };
  for (const auto& [name, handler] : commands)
    FMainForm.SetCommandHandler(QLatin1String(name), handler);
  // The lock box is handed to LockDesignPanel, which keeps it in step with the lock.
  edit->LockDesignPanel->SetLockCheckBox(FMainForm.chkLockPanel);
  // The media buttons of the kinds that have a face on the design panel.
  for (const char* kind : kMediaButtons)
    FMainForm.SetCommandHandler(QLatin1String(kind), [className = QString::fromLatin1(kind)] {
      if (Sys && Sys->FDesignObject) Sys->FDesignObject->CreateMedia(className);
    });
  // A network video: the video class in mode 1.
  FMainForm.SetCommandHandler(QStringLiteral("TMediaObject_Video_URL"), [] {
    if (Sys && Sys->FDesignObject)
      Sys->FDesignObject->CreateMedia(QStringLiteral("TMediaObject_Video"), 1);
  });
  // The align handler is registered only if the layout DLL exists now, and it re-checks at every
  // call; the code goes to RangeCon unchanged.
  if (LayOutConDLL())
    FMainForm.SetAlignHandler([](int code) {
      if (ILayOutConDLL* dll = LayOutConDLL()) dll->RangeCon(code);
    });
}

void TMainFormLinks::LinkUndo() {
  TEditMedia* edit = EditMedia();
  if (!edit) return;
  // A raw pointer; the undo and redo handlers assume the undo object outlives them.
  TDesignUndo* undo = edit->Undo.get();
  FMainForm.SetCommandHandler(QStringLiteral("mnuUndo"), [undo] { undo->Undo(); });
  FMainForm.SetCommandHandler(QStringLiteral("mnuRedo"), [undo] { undo->Redo(); });
  // Undo hints go to status-bar panel 0 for 3000 ms.
  undo->OnHint = [](const QString& text) {
    if (IPubConList* list = PubConList()) list->OutPutStatusBarDelay(0, text, 3000);
  };
  // The window is the connection's context, so the connection ends with it; the destructor also
  // cuts it explicitly.
  FUndoState = QObject::connect(undo, &TDesignUndo::StateChanged, &FMainForm,
                                [this] { RefreshUndoCommands(); });
  // Sets the commands' state before the first change arrives.
  RefreshUndoCommands();
  // The tree's undo hooks need the page browse; without it only the menu commands are linked.
  if (!FPageBrowse) return;
  // The tree's page and view commands are steps too; a page is deleted
  // only when the user says so.
  FPageBrowse->AroundEdit = [undo](TPageBrowseEdit Edit, const std::function<void()>& Run) {
    // The tree passes the kind of edit and the action that performs it, and both go to the undo
    // record.
    undo->RecordPageEdit(Edit, Run);
  };
  FPageBrowse->OnRenamed = [undo](const TPageBrowseItem& Item, const QString& OldName,
                                  const QString& NewName) {
    undo->RecordRename(Item, OldName, NewName);
  };
  // The answer decides the delete; the page name is quoted in the question.
  FPageBrowse->AskDeletePage = [](const QString& PageName) {
    return TMessageDlgForm::AskYesNo(QStringLiteral("提示"), QStringLiteral("确定删除页面“") +
                                                                 PageName + QStringLiteral("”吗?"));
  };
}

// An empty tip means there is nothing to do: the action is disabled and its tooltip falls back to
// its own text. For example, with undo text "Move" the tip is "撤销 Move", the action is enabled,
// and both tips show that text.
void TMainFormLinks::RefreshUndoCommands() {
  TEditMedia* edit = EditMedia();
  if (!edit) return;
  const TDesignUndo& undo = *edit->Undo;
  const std::pair<QAction*, QString> commands[] = {
      {FMainForm.Action(QStringLiteral("撤销")),
       undo.CanUndo() ? QStringLiteral("撤销 ") + edit->Undo->Stack().undoText() : QString()},
      {FMainForm.Action(QStringLiteral("重做")),
       undo.CanRedo() ? QStringLiteral("重做 ") + edit->Undo->Stack().redoText() : QString()},
  };
  for (const auto& [action, tip] : commands) {
    // Actions are looked up by their text; a missing one is skipped.
    if (!action) continue;
    action->setEnabled(!tip.isEmpty());
    action->setStatusTip(tip);
    action->setToolTip(tip.isEmpty() ? action->text() : tip);
  }
}

void TMainFormLinks::LinkShow() {
  TScenePageManager* pages = ScenePages();
  TSystemParameter* settings = Settings();
  // Without pages or settings no show commands are made, and FShowCommands stays null.
  if (!pages || !settings) return;
  TShowAndDesignControl::THooks hooks;
  hooks.SetHandleMessages = [](bool on) {
    if (TEditMedia* edit = EditMedia()) {
      if (on)
        edit->EnableHandleMessage();
      else
        edit->DisableHandleMessage();
    }
  };
  // The mirror is made before the hooks capture its raw pointer; member order in the class keeps
  // it alive past the show commands.
  FShowMirror = std::make_unique<TShowPanelMirror>(
      FMainForm.pnlShow, FMainForm.pnlDesign,
      Sys && Sys->FEntityObject ? Sys->FEntityObject->MediaModule() : nullptr, pages);
  // The design panel is locked exactly while a show runs: the show panel
  // takes its place for that span.
  hooks.LockDesignPanel = [mirror = FShowMirror.get()](bool lock) {
    if (TEditMedia* edit = EditMedia()) {
      if (lock)
        edit->LockDesignPanel->Lock();
      else
        edit->LockDesignPanel->UnLock();
      // The show samples the pages being designed: no step is taken back
      // while it runs.
      edit->Undo->SetShowRunning(lock);
    }
    // The mirror's Begin and End pair with lock and unlock.
    if (lock)
      mirror->Begin();
    else
      mirror->End();
  };
  hooks.OutPutStatusBar = [](int panel, const QString& text) {
    if (IPubConList* list = PubConList()) list->OutPutStatusBar(panel, text);
  };
  hooks.OutPutStatusBarDelay = [](int panel, const QString& text, int delay) {
    if (IPubConList* list = PubConList()) list->OutPutStatusBarDelay(panel, text, delay);
  };
  hooks.ShowHint = [](const QString& hint) { TMessageDlgForm::OutHint(hint); };
  TMainForm* form = &FMainForm;
  hooks.AskLockOptions = [form] { return TLockPlayForm::Ask(form); };
  // A full disk ends the recording through the window's own stop.
  hooks.StopRecording = [form] { form->CloseProtocol().StopRecording(); };
  hooks.AskRecordWithoutSound = [](const QString& why) {
    return TMessageDlgForm::AskYesNo(QStringLiteral("提示"),
                                     why + QStringLiteral("\n\n是否不录声音继续录制?"));
  };
  hooks.OpenPlayer = &TPlayVideoWindow::Open;
  hooks.ClosePlayer = &TPlayVideoWindow::Close;
  // The hooks are moved into the show commands, and the mirror's frame hook is handed over with
  // them.
  FShowCommands = std::make_shared<TShowCommands>(*settings, *pages, std::move(hooks),
                                                  FShowMirror->FrameHook());
  // The window takes a share; the destructor gives it back before this object's share is released.
  FMainForm.SetShowCommands(FShowCommands);
  // The check starts from the saved setting, and each toggle saves the settings at once.
  if (QAction* stretch = FMainForm.actStretchVideo) {
    stretch->setChecked(settings->StretchVideo);
    QObject::connect(stretch, &QAction::toggled, &FMainForm, [](bool on) {
      if (TSystemParameter* current = Settings()) {
        current->StretchVideo = on;
        current->Save();
      }
    });
  }
  // A weak pointer, so the handlers kept by the window and the tree never keep the show commands
  // alive.
  std::weak_ptr<TShowCommands> weak = FShowCommands;
  FMainForm.SetCommandHandler(QStringLiteral("mnuPlayVideo"), [weak] {
    if (auto show = weak.lock()) show->PlayVideo();
  });
  // The page browse exists here: LinkPageBrowse made it whenever ScenePages() returned non-null,
  // which this method already checked.
  FPageBrowse->OnLockPlayView = [weak] {
    if (auto show = weak.lock()) show->LockView();
  };
  FPageBrowse->OnCancelLockPlayView = [weak] {
    if (auto show = weak.lock()) show->UnLockView();
  };
}

void TMainFormLinks::LinkSafety() {
  QPointer<TMainForm> form(&FMainForm);
  // Recordings left unfinished in the default folder are repaired in the background; the outcome
  // is shown only if the window still exists.
  FRecovery = std::make_unique<TRecordingRecovery>();
  FRecovery->StartInBackground(TUnfinishedRecordings::DefaultFolder(),
                               [form](const TRecordingRecovery::TOutcome& outcome) {
                                 if (form)
                                   TMessageDlgForm::OutHint(TRecordingRecovery::Notice(outcome));
                               });
  const int fd = TTerminationSignals::ReadFd();
  // A negative descriptor means there is no termination-signal channel, so only the repair is set
  // up.
  if (fd < 0) return;
  FTerminationNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QSocketNotifier* notifier = FTerminationNotifier.get();
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, form] {
    // Disabled on the first activation without reading the descriptor, so a read notifier that
    // would otherwise keep firing starts the terminate only once.
    notifier->setEnabled(false);
    if (!form) return;
    // Nobody may be there to answer: open questions are closed, and the
    // close that follows asks none.
    for (int i = 0; i < 8; ++i) {
      // Closes nested modal dialogs from the top, at most eight, and stops early when none is
      // left.
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) break;
      modal->close();
    }
    form->CloseProtocol().Terminate();
  });
}
