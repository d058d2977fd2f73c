/*
 * Answers the close protocol's questions and carries out its steps for the main window. Yes/no
 * questions go through a modal message dialog, and project state and saving go through the project
 * manager reached from the global Sys. The show stop, the media stop and the stop timeout run
 * asynchronously. Each one carries the protocol's Ticket and reports back with it through the
 * form's CloseProtocol(). Replies capture a QPointer to the form and are dropped once the window
 * is gone. When the show or the scene pages are absent, the step is reported finished at once,
 * before the call returns.
 */
#include "forms/uMainFormCloseHost.h"

#include <QDir>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "business/guiop/uCloseProtocol.h"
#include "business/project/uProjectManager.h"
#include "business/uOperation.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/uEntity.h"
#include "forms/uMainfrm.h"
#include "views/dialogs/uMessageDlgForm.h"

namespace {

// Null when the global system or its operation layer is not set up; every caller below treats null
// as "no project".
TProjectManager* Projects() {
  return Sys && Sys->FOperationObject ? Sys->FOperationObject->ProjectManager.get() : nullptr;
}

TScenePageManager* Pages() {
  return Sys && Sys->FEntityObject ? Sys->FEntityObject->ScenePageManager() : nullptr;
}

// A "提示" question with yes, no and, when AllowCancel, cancel.
TMessageDlgForm::TModalResult Ask(const QString& Hint, bool AllowCancel) {
  // The dialog's exec() code is cast straight to TModalResult, so any code it returns passes
  // through unchanged.
  TMessageDlgForm dialog;
  // Hiding the button only removes the choice: closing the dialog another way still returns a
  // code, which AskSaveProject maps below.
  if (!AllowCancel) dialog.btnCancel()->hide();
  dialog.SetText(QStringLiteral("提示"), Hint);
  return static_cast<TMessageDlgForm::TModalResult>(dialog.exec());
}

}  // namespace

// Any play state other than Stopped counts as recording; with no show commands nothing is
// recording.
bool TMainFormCloseHost::IsRecording() {
  IShowCommands* show = FForm.ShowCommands();
  return show && show->PlayState() != TPlayState::Stopped;
}

bool TMainFormCloseHost::AskStopRecording() {
  return Ask(QString::fromUtf8(TCloseProtocol::csAskStopRecording), false) ==
         TMessageDlgForm::mrYes;
}

// False when there is no project manager, so the close goes on without asking to save.
bool TMainFormCloseHost::IsNeedSavingProject() {
  TProjectManager* projects = Projects();
  return projects && projects->IsNeedSavingProject();
}

ICloseProtocolHost::TSaveAnswer TMainFormCloseHost::AskSaveProject(bool AllowCancel) {
  switch (Ask(QString::fromUtf8(TCloseProtocol::csAskSaveProject), AllowCancel)) {
    case TMessageDlgForm::mrYes:
      return TSaveAnswer::Yes;
    case TMessageDlgForm::mrNo:
      return TSaveAnswer::No;
    // Any other result, such as cancel or closing the dialog, becomes Cancel only when cancel was
    // offered; otherwise it counts as No and the close goes on unsaved.
    default:
      return AllowCancel ? TSaveAnswer::Cancel : TSaveAnswer::No;
  }
}

// False both when there is no project manager and when Save itself fails.
bool TMainFormCloseHost::SaveProject() {
  TProjectManager* projects = Projects();
  return projects && projects->Save();
}

void TMainFormCloseHost::StartShowStop(int Ticket) {
  IShowCommands* show = FForm.ShowCommands();
  QPointer<TMainForm> form(&FForm);
  // With no show the stop is reported as finished and successful synchronously, before this method
  // returns.
  if (!show) {
    FForm.CloseProtocol().OnShowStopFinsh(Ticket, true);
    return;
  }
  // Success is judged when the stop completes, not now: true if the show commands are gone by then
  // or have reached Stopped.
  show->ShowStop([form, Ticket] {
    if (!form) return;
    IShowCommands* current = form->ShowCommands();
    form->CloseProtocol().OnShowStopFinsh(Ticket,
                                          !current || current->PlayState() == TPlayState::Stopped);
  });
}

void TMainFormCloseHost::StartSafeStopAllMedia(bool IfExitSystem, int Ticket) {
  TScenePageManager* pages = Pages();
  if (!pages) {
    FForm.CloseProtocol().OnAllMediasStopped(Ticket);
    return;
  }
  QPointer<TMainForm> form(&FForm);
  // Replaces any earlier handler, and is set before the stop starts so that a completion reported
  // during SafeStopAllMedia is not lost.
  pages->OnAllMediasStopped = [form, Ticket] {
    if (form) form->CloseProtocol().OnAllMediasStopped(Ticket);
  };
  pages->SafeStopAllMedia(IfExitSystem);
}

void TMainFormCloseHost::ArmStopTimeout(int Ticket) {
  QPointer<TMainForm> form(&FForm);
  // The form is the timer's context, so the timer dies with the window; the QPointer check guards
  // the call as well. The timeout reports the ticket it was armed with.
  QTimer::singleShot(StopTimeLimitMs, &FForm, [form, Ticket] {
    if (form) form->CloseProtocol().OnStopTimeout(Ticket);
  });
}

void TMainFormCloseHost::RecordingStopped() {
  FForm.SetRecordButtons(true, false);
  // The status-bar message stays for 15000 ms and shows the video file path with native
  // separators.
  if (Sys && Sys->FPublicObject)
    // Where the recording is: a new one never overwrites it.
    Sys->FPublicObject->FPubParameter->_IPubConList->OutPutStatusBarDelay(
        0,
        QStringLiteral("录制视频完成: ") +
            QDir::toNativeSeparators(Sys->FPublicObject->FPubParameter->SystemParameter->VideoFile),
        15000);
}

void TMainFormCloseHost::RunOperation(TOperation Operation) {
  TProjectManager* projects = Projects();
  // Without a project manager the requested operation is silently skipped.
  if (!projects) return;
  switch (Operation) {
    case TOperation::New:
      projects->New();
      break;
    case TOperation::Open:
      // Open passes an empty file name to Load.
      projects->Load(QString());
      break;
    case TOperation::OpenRecentProject:
      projects->LoadCurrentRecentProjectFile();
      break;
    case TOperation::OpenMyVideoProject:
      projects->LoadMyVideoProject();
      break;
  }
}

// Queued, so close() runs after the protocol's current call has returned instead of re-entering
// the close from inside it.
void TMainFormCloseHost::ExitSystem() {
  // The final close request: FormCloseQuery now lets the window go.
  QMetaObject::invokeMethod(&FForm, "close", Qt::QueuedConnection);
}

// Unlike ExitSystem, this closes synchronously.
void TMainFormCloseHost::CloseWindow() {
  FForm.close();
}

// Only yes closes anyway; no or closing the dialog keeps the window.
bool TMainFormCloseHost::AskCloseAnyway() {
  return Ask(QString::fromUtf8(TCloseProtocol::csAskCloseAnyway), false) == TMessageDlgForm::mrYes;
}

void TMainFormCloseHost::OutHint(const QString& Hint) {
  TMessageDlgForm::OutHint(Hint);
}
