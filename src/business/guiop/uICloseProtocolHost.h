#pragma once

#include <QString>

// What the close/new/open protocol needs from the world around it: the
// questions to the user, the show and media stops, the project save and the
// operations it finally runs. The main window implements it over real
// dialogs and the business layer; tests implement it with scripted answers.
//
// Stops complete asynchronously: the host reports completion back to the
// protocol with the ticket it was given, so that a completion that arrives
// after the protocol gave the stop up is recognised and ignored.
class ICloseProtocolHost {
 public:
  enum class TSaveAnswer { Yes, No, Cancel };
  enum class TOperation { New, Open, OpenRecentProject, OpenMyVideoProject };

  virtual ~ICloseProtocolHost() = default;

  // A show runs (the show control is not in the stopped state).
  virtual bool IsRecording() = 0;
  // "正在录制视频，是否中止?": true for yes.
  virtual bool AskStopRecording() = 0;
  virtual bool IsNeedSavingProject() = 0;
  // "是否保存工程?" with yes, no and, when AllowCancel, cancel.
  virtual TSaveAnswer AskSaveProject(bool AllowCancel) = 0;
  // Saves to the target (asking for one when there is none); false when
  // nothing was written.
  virtual bool SaveProject() = 0;

  // Begins stopping the show; completion: TCloseProtocol::OnShowStopFinsh.
  virtual void StartShowStop(int Ticket) = 0;
  // Begins the safe stop of every media (with the inner media when
  // IfExitSystem); completion: TCloseProtocol::OnAllMediasStopped.
  virtual void StartSafeStopAllMedia(bool IfExitSystem, int Ticket) = 0;
  // Calls TCloseProtocol::OnStopTimeout(Ticket) once the stop time limit has
  // passed.
  virtual void ArmStopTimeout(int Ticket) = 0;

  // The recording has stopped: record buttons back, "录制视频完成".
  virtual void RecordingStopped() = 0;
  virtual void RunOperation(TOperation Operation) = 0;
  // The final close: message handlers off, a last close request posted.
  virtual void ExitSystem() = 0;
  // Asks the window to close (runs FormCloseQuery).
  virtual void CloseWindow() = 0;

  // A stop did not finish in time during a close: true to close anyway.
  virtual bool AskCloseAnyway() = 0;
  // The one-button notice.
  virtual void OutHint(const QString& Hint) = 0;
};
