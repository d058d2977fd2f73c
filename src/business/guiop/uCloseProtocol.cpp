#include "business/guiop/uCloseProtocol.h"

namespace {

// Marks the protocol as asking for as long as a question may be open, even
// when a dialog's nested event loop delivers another request meanwhile.
class TAskingScope {
 public:
  explicit TAskingScope(bool& aFlag) : FFlag(aFlag) { FFlag = true; }
  ~TAskingScope() { FFlag = false; }
  TAskingScope(const TAskingScope&) = delete;
  TAskingScope& operator=(const TAskingScope&) = delete;

 private:
  bool& FFlag;
};

}  // namespace

QString TCloseProtocol::OperateName(ICloseProtocolHost::TOperation Operation) {
  switch (Operation) {
    case ICloseProtocolHost::TOperation::New:
      return QLatin1String(TOnShowStopFinshNextOperate::csNew);
    case ICloseProtocolHost::TOperation::Open:
      return QLatin1String(TOnShowStopFinshNextOperate::csOpen);
    case ICloseProtocolHost::TOperation::OpenRecentProject:
      return QLatin1String(TOnShowStopFinshNextOperate::csOpenRecentProject);
    case ICloseProtocolHost::TOperation::OpenMyVideoProject:
      return QLatin1String(TOnShowStopFinshNextOperate::csOpenMyVideoProject);
  }
  return QString();
}

bool TCloseProtocol::FormCloseQuery() {
  if (OnShowStopFinshNextOperate.IsExitingSystem) return true;
  if (FState == TState::Exiting) return false;
  if (FAsking || FState != TState::Running) {
    // A close already on its way needs nothing more; anything else gives
    // way to the close once its stops have finished.
    if (FAsking || !OnShowStopFinshNextOperate.IsClose()) FCloseDeferred = true;
    return false;
  }
  StartClose();
  return false;
}

bool TCloseProtocol::RequestOperation(ICloseProtocolHost::TOperation Operation) {
  if (FAsking || FState != TState::Running) return false;
  TOnShowStopFinshNextOperate& op = OnShowStopFinshNextOperate;
  op.Init();
  op.OperateName = OperateName(Operation);
  const bool answer = AskShowStop();
  if (FCloseDeferred && !(answer && op.IsShowStop)) {
    // The window was asked to close while the questions were open.
    FCloseDeferred = false;
    StartClose();
    return false;
  }
  if (!answer) return false;
  if (op.IsShowStop)
    StartShowStop();
  else
    FHost.RunOperation(Operation);
  return true;
}

void TCloseProtocol::StopRecording() {
  if (FAsking || FState != TState::Running) return;
  OnShowStopFinshNextOperate.Init();
  StartShowStop();
}

void TCloseProtocol::CloseSystem() {
  if (IsCloseSystem) return;
  IsCloseSystem = true;
  FHost.OutHint(QString::fromUtf8(csRepeatLoginHint));
  FHost.CloseWindow();
}

void TCloseProtocol::Terminate() {
  FTerminating = true;
  if (FState == TState::Exiting || OnShowStopFinshNextOperate.IsExitingSystem) return;
  if (FAsking || FState != TState::Running) {
    FCloseDeferred = true;
    return;
  }
  StartClose();
}

void TCloseProtocol::StartClose() {
  TOnShowStopFinshNextOperate& op = OnShowStopFinshNextOperate;
  op.Init();
  op.OperateName = QLatin1String(TOnShowStopFinshNextOperate::csFormCloseQuery);
  const bool answer = AskShowStop();
  const bool deferred = FCloseDeferred;
  FCloseDeferred = false;
  if (!answer) {
    // A second close request while this one asked (the repeated-login
    // notice, a termination signal) must not be lost with the cancelled
    // first one.
    if (deferred && (IsCloseSystem || FTerminating)) StartClose();
    return;
  }
  if (op.IsShowStop)
    StartShowStop();
  else
    StartMediaStop(true);
}

bool TCloseProtocol::AskShowStop() {
  TAskingScope asking(FAsking);
  TOnShowStopFinshNextOperate& op = OnShowStopFinshNextOperate;
  if (FTerminating) {
    op.IsShowStop = FHost.IsRecording();
    op.IsSaveProject = false;
    return true;
  }
  bool answer = true;
  if (FHost.IsRecording()) {
    if (!IsCloseSystem) answer = FHost.AskStopRecording();
    if (answer) op.IsShowStop = true;
  }
  if (answer && FHost.IsNeedSavingProject()) {
    switch (FHost.AskSaveProject(!IsCloseSystem)) {
      case ICloseProtocolHost::TSaveAnswer::Yes:
        op.IsSaveProject = true;
        break;
      case ICloseProtocolHost::TSaveAnswer::No:
        op.IsSaveProject = false;
        break;
      case ICloseProtocolHost::TSaveAnswer::Cancel:
        op.IsSaveProject = false;
        op.IsExitSystem = false;
        answer = false;
        break;
    }
  }
  // Saved before anything stops: a save the user cancels then cancels the
  // whole command with the recording and the media untouched, and a stop
  // that later hangs cannot cost the user's work. Only the forced close
  // after a repeated login goes on without the save.
  if (answer && op.IsSaveProject && !FHost.SaveProject()) {
    op.IsSaveProject = false;
    if (!IsCloseSystem) answer = false;
  }
  // Cancelled: the recording goes on.
  if (!answer) op.IsShowStop = false;
  return answer;
}

void TCloseProtocol::StartShowStop() {
  FState = TState::ShowStopping;
  const int ticket = ++FTicket;
  FHost.ArmStopTimeout(ticket);
  FHost.StartShowStop(ticket);
}

void TCloseProtocol::StartMediaStop(bool IfExitSystem) {
  FState = TState::MediaStopping;
  const int ticket = ++FTicket;
  FHost.ArmStopTimeout(ticket);
  // May complete before it returns when there is nothing to stop.
  FHost.StartSafeStopAllMedia(IfExitSystem, ticket);
}

void TCloseProtocol::OnShowStopFinsh(int Ticket, bool IsShowStopped) {
  if (!IsShowStopped) return;
  // The buttons follow the show, whoever asked it to stop.
  FHost.RecordingStopped();
  if (Ticket != FTicket || FState != TState::ShowStopping) return;
  ContinueAfterShowStop();
}

void TCloseProtocol::ContinueAfterShowStop() {
  const TOnShowStopFinshNextOperate& op = OnShowStopFinshNextOperate;
  if (!op.IsClose() && FCloseDeferred) {
    FCloseDeferred = false;
    BackToRunning();
    StartClose();
  } else if (op.IsClose() && op.IsShowStop) {
    StartMediaStop(true);
  } else if (!op.OperateName.isEmpty() && op.IsShowStop) {
    StartMediaStop(false);
  } else {
    BackToRunning();
  }
}

void TCloseProtocol::OnAllMediasStopped(int Ticket) {
  if (Ticket != FTicket || FState != TState::MediaStopping) return;
  Finish();
}

void TCloseProtocol::Finish() {
  const TOnShowStopFinshNextOperate op = OnShowStopFinshNextOperate;
  if (op.IsClose()) {
    FCloseDeferred = false;
    if (op.IsExitSystem)
      FinishClose();
    else
      BackToRunning();
    return;
  }
  BackToRunning();
  if (FCloseDeferred) {
    FCloseDeferred = false;
    StartClose();
    return;
  }
  for (auto operation : {ICloseProtocolHost::TOperation::New, ICloseProtocolHost::TOperation::Open,
                         ICloseProtocolHost::TOperation::OpenRecentProject,
                         ICloseProtocolHost::TOperation::OpenMyVideoProject})
    if (op.OperateName == OperateName(operation)) {
      FHost.RunOperation(operation);
      return;
    }
}

void TCloseProtocol::FinishClose() {
  FState = TState::Exiting;
  ++FTicket;  // late completions and time-outs of the stops mean nothing now
  OnShowStopFinshNextOperate.IsExitingSystem = true;
  FHost.ExitSystem();
}

void TCloseProtocol::BackToRunning() {
  FState = TState::Running;
  ++FTicket;
}

void TCloseProtocol::OnStopTimeout(int Ticket) {
  if (Ticket != FTicket) return;
  if (FState != TState::ShowStopping && FState != TState::MediaStopping) return;
  if (OnShowStopFinshNextOperate.IsClose()) {
    if (FTerminating) {
      FinishClose();
      return;
    }
    const bool closeAnyway = FHost.AskCloseAnyway();
    // The stop may have finished while the question was open.
    if (Ticket != FTicket) return;
    if (closeAnyway)
      FinishClose();
    else
      FHost.ArmStopTimeout(Ticket);
    return;
  }
  BackToRunning();
  if (FCloseDeferred) {
    // The close starts afresh and gets its own time limit and question.
    FCloseDeferred = false;
    StartClose();
    return;
  }
  FHost.OutHint(QString::fromUtf8(csStopTimedOutHint));
}
