#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class TVWebservice;

// Tells the service the playing state (0 stopped, 1 recording, 2 recording
// and publishing) off the window's thread, in the order the states came.
// A report the service does not take is dropped: the next one corrects it.
class TPlayingStateReporter {
 public:
  explicit TPlayingStateReporter(TVWebservice& aUsers);
  ~TPlayingStateReporter();
  TPlayingStateReporter(const TPlayingStateReporter&) = delete;
  TPlayingStateReporter& operator=(const TPlayingStateReporter&) = delete;

  void Report(int PlayingState);
  // Waits until every report so far has been made (for tests).
  void Flush();

 private:
  void run();

  TVWebservice& FUsers;
  std::mutex FLock;
  std::condition_variable FWake;
  std::condition_variable FIdle;
  std::deque<int> FStates;
  bool FBusy = false;
  bool FStop = false;
  std::thread FThread;
};
