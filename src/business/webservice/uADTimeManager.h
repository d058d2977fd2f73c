#pragma once

#include <QDateTime>
#include <atomic>
#include <memory>
#include <mutex>

class TADManagement;
class TTimeThread;

// The advertising schedule: a clock kept in step with the service's, a
// refresh of the schedule every DownloadADPeriod minutes, and the period of
// the service's present put on air. Runs on a timing thread of its own,
// once at its start and then every 300 s.
class TADTimeManager {
 public:
  static constexpr int csCycle = 300000;
  static constexpr int UpdateServerTimePeriod = 15;  // minutes

  explicit TADTimeManager(TADManagement& aADManagement);
  ~TADTimeManager();
  TADTimeManager(const TADTimeManager&) = delete;
  TADTimeManager& operator=(const TADTimeManager&) = delete;

  // Sets the clock, the next refresh and the next clock check, and starts
  // the thread. Makes a service call: not on the window's thread.
  void Execute();
  // Ends the thread (the program closes).
  void Stop();
  // One pass of the thread's work.
  void RunPass();

  // Asks the service's time; false (clock kept) when it does not answer.
  bool SynchronizeClock();
  QDateTime ServiceNow() const;
  qint64 MinusServerTime() const { return FMinusServerTime; }  // milliseconds
  void SetDownloadADPeriod(int Minutes) { DownloadADPeriod = Minutes; }
  QDateTime NextDownloadADTime() const;

  TADManagement& ADManagement;

 private:
  std::atomic<qint64> FMinusServerTime{0};
  std::atomic<int> DownloadADPeriod{30};
  mutable std::mutex FTimesLock;
  QDateTime NextUpdateServerTime;  // invalid: not scheduled
  QDateTime NextDownloadADTime_;
  std::mutex FThreadLock;
  std::unique_ptr<TTimeThread> TimeThread;
  bool FStopped = false;
};
