#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "business/guiop/uCloseProtocol.h"

// A scripted world for the close protocol: the user's answers are set up
// front, every call is logged, and stops stay pending until the test
// completes them (or lets them hang).
class TFakeCloseHost : public ICloseProtocolHost {
 public:
  TCloseProtocol* Protocol = nullptr;

  bool Recording = false;
  bool NeedsSaving = false;
  bool StopAnswer = true;
  TSaveAnswer SaveAnswer = TSaveAnswer::No;
  bool SaveSucceeds = true;
  bool CloseAnyway = true;
  // Runs while the recording question is open (a nested event loop).
  std::function<void()> WhileAskingStop;

  QStringList Log;
  std::optional<int> PendingShowStop;
  std::optional<int> PendingMediaStop;
  std::optional<int> ArmedTimeout;

  bool IsRecording() override { return Recording; }
  bool AskStopRecording() override {
    Log << "ask-stop";
    if (WhileAskingStop) WhileAskingStop();
    return StopAnswer;
  }
  bool IsNeedSavingProject() override { return NeedsSaving; }
  TSaveAnswer AskSaveProject(bool AllowCancel) override {
    Log << (AllowCancel ? "ask-save" : "ask-save(no cancel)");
    return SaveAnswer;
  }
  bool SaveProject() override {
    Log << "save";
    if (SaveSucceeds) NeedsSaving = false;
    return SaveSucceeds;
  }
  void StartShowStop(int Ticket) override {
    Log << "show-stop";
    PendingShowStop = Ticket;
  }
  void StartSafeStopAllMedia(bool IfExitSystem, int Ticket) override {
    Log << (IfExitSystem ? "media-stop(inner)" : "media-stop");
    PendingMediaStop = Ticket;
  }
  void ArmStopTimeout(int Ticket) override { ArmedTimeout = Ticket; }
  void RecordingStopped() override { Log << "recording-stopped"; }
  void RunOperation(TOperation Operation) override {
    Log << "run:" + TCloseProtocol::OperateName(Operation);
  }
  void ExitSystem() override { Log << "exit"; }
  void CloseWindow() override {
    Log << "close-window";
    Protocol->FormCloseQuery();
  }
  bool AskCloseAnyway() override {
    Log << "ask-close-anyway";
    return CloseAnyway;
  }
  void OutHint(const QString& Hint) override { Log << "hint:" + Hint; }

  // Completes the pending show stop (the show is then stopped).
  bool CompleteShowStop() {
    if (!PendingShowStop) return false;
    const int ticket = *PendingShowStop;
    PendingShowStop.reset();
    Recording = false;
    Protocol->OnShowStopFinsh(ticket, true);
    return true;
  }
  bool CompleteMediaStop() {
    if (!PendingMediaStop) return false;
    const int ticket = *PendingMediaStop;
    PendingMediaStop.reset();
    Protocol->OnAllMediasStopped(ticket);
    return true;
  }
  // Completes stops as they are started until none is pending.
  void CompleteAllStops() {
    while (CompleteShowStop() || CompleteMediaStop()) {
    }
  }
  void FireTimeout() {
    if (ArmedTimeout) Protocol->OnStopTimeout(*ArmedTimeout);
  }
};
