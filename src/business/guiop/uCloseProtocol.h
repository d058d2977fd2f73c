#pragma once

#include "business/guiop/uICloseProtocolHost.h"
#include "business/guiop/uOnShowStopFinshNextOperate.h"

// Closing the window, New, Open and Open-recent all have to stop a running
// recording and every media before they may go on, and the stops finish
// asynchronously. This machine asks the questions, saves when asked, starts
// the stops in order and runs the pending operation (or the final close)
// when the last stop has reported.
//
//   Running --request--> (questions) --> ShowStopping --> MediaStopping
//                                              \--------------\--> operation / Exiting
//
// A close request that arrives while another request is asking or stopping
// is remembered and wins: the other operation is dropped and the close runs
// from the start once the stops under way have finished, so its questions
// are asked about the programme as it then is. Each stop is bounded: when
// it has not finished after the time limit, a close asks whether to close
// anyway, and New or Open are given up with a notice.
class TCloseProtocol {
 public:
  enum class TState { Running, ShowStopping, MediaStopping, Exiting };

  static constexpr int csStopTimeLimitMs = 15000;
  static constexpr const char* csAskStopRecording = "正在录制视频，是否中止?";
  static constexpr const char* csAskSaveProject = "是否保存工程?";
  static constexpr const char* csRepeatLoginHint = "您的帐户已在异地登录,系统将退出！";
  static constexpr const char* csAskCloseAnyway = "录制或媒体未能在规定时间内停止,是否仍然退出?";
  static constexpr const char* csStopTimedOutHint = "录制或媒体未能在规定时间内停止,操作已取消。";

  explicit TCloseProtocol(ICloseProtocolHost& aHost) : FHost(aHost) {}
  TCloseProtocol(const TCloseProtocol&) = delete;
  TCloseProtocol& operator=(const TCloseProtocol&) = delete;

  bool IsCloseSystem = false;
  TOnShowStopFinshNextOperate OnShowStopFinshNextOperate;

  TState State() const { return FState; }
  bool IsAsking() const { return FAsking; }
  // A close request is waiting for the stops under way.
  bool IsCloseDeferred() const { return FCloseDeferred; }

  // The window's close request: true only for the final request after the
  // protocol has finished; every other request is refused.
  bool FormCloseQuery();
  // New, Open or Open-recent: true when the operation ran or will run once
  // the stops have finished.
  bool RequestOperation(ICloseProtocolHost::TOperation Operation);
  // "停止": stops the recording with nothing to follow.
  void StopRecording();
  // Message 2145: the first time only, tells the user and closes.
  void CloseSystem();
  // A signal asks the program to end (a logout, a shutdown, Ctrl+C in its
  // terminal), when nobody is there to answer a question: a running
  // recording is stopped (its file finished) and every media stopped, then
  // the window closes, without asking anything and without saving. A
  // request under way gives way to it as to any close.
  void Terminate();
  bool IsTerminating() const { return FTerminating; }

  // Completion reports from the host.
  void OnShowStopFinsh(int Ticket, bool IsShowStopped);
  void OnAllMediasStopped(int Ticket);
  void OnStopTimeout(int Ticket);

  static QString OperateName(ICloseProtocolHost::TOperation Operation);

 private:
  bool AskShowStop();
  void StartClose();
  void StartShowStop();
  void StartMediaStop(bool IfExitSystem);
  void ContinueAfterShowStop();
  void Finish();
  void FinishClose();
  void BackToRunning();

  ICloseProtocolHost& FHost;
  TState FState = TState::Running;
  bool FAsking = false;
  bool FCloseDeferred = false;
  bool FTerminating = false;
  int FTicket = 0;
};
