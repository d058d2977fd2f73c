#pragma once

#include "uSimpleThreadWork.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

// A one-shot worker thread: SetThread attaches the work, StartThread runs it
// once on a new thread, and the thread ends. The owner holds this object;
// its destructor terminates and joins the thread.
class TSimpleThread {
 public:
  using TOnForceExit = std::function<void()>;

  static constexpr std::chrono::milliseconds ForceExitWait{200};

  explicit TSimpleThread(void* aOwnerThread);
  TSimpleThread(const TSimpleThread&) = delete;
  TSimpleThread& operator=(const TSimpleThread&) = delete;
  ~TSimpleThread();

  // Attaches the work object, owned from now on.
  void SetThread(std::unique_ptr<TSimpleThreadWork> aWork);
  // Runs the work once on a new thread; a second call does nothing.
  void StartThread();

  // Asks the work to stop. With IsForceExit, waits up to ForceExitWait for the
  // thread to end; if it has not, runs OnForceExit and reports it. The thread
  // is never killed, and its work object lives until the run has returned.
  void Terminate(bool IsForceExit = false);
  bool IsTerminated() const { return FTerminate.stop_requested(); }
  std::stop_token GetStopToken() const { return FTerminate.get_token(); }
  bool IsFinished() const;
  bool WaitForFinished(std::chrono::milliseconds aTimeout) const;

  void SetOnForceExit(TOnForceExit aOnForceExit);

  void* const OwnerThread;

 private:
  void Run();

  mutable std::mutex FMutex;
  mutable std::condition_variable FWake;
  bool FFinished = false;
  TOnForceExit FOnForceExit;
  std::stop_source FTerminate;
  std::unique_ptr<TSimpleThreadWork> FWork;
  std::jthread FThread;
};
