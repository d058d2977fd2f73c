#pragma once

#include "business/guiop/uCloseProtocol.h"
#include "business/guiop/uICloseProtocolHost.h"

class TMainForm;

// The close protocol's world inside the program: the "提示" questions, the
// project manager, the show's stop and the scene pages' safe stop, the
// window's own close.
class TMainFormCloseHost : public ICloseProtocolHost {
 public:
  explicit TMainFormCloseHost(TMainForm& aForm) : FForm(aForm) {}

  bool IsRecording() override;
  bool AskStopRecording() override;
  bool IsNeedSavingProject() override;
  TSaveAnswer AskSaveProject(bool AllowCancel) override;
  bool SaveProject() override;
  void StartShowStop(int Ticket) override;
  void StartSafeStopAllMedia(bool IfExitSystem, int Ticket) override;
  void ArmStopTimeout(int Ticket) override;
  void RecordingStopped() override;
  void RunOperation(TOperation Operation) override;
  void ExitSystem() override;
  void CloseWindow() override;
  bool AskCloseAnyway() override;
  void OutHint(const QString& Hint) override;

  // How long a stop may take before the user is asked; tests shorten it.
  int StopTimeLimitMs = TCloseProtocol::csStopTimeLimitMs;

 private:
  TMainForm& FForm;
};
