#pragma once

#include <QCoreApplication>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <mutex>
#include <string>

namespace threadtest {

using namespace std::chrono_literals;
using TClockPoint = std::chrono::steady_clock::time_point;

// Generous limits: they only bound a wait for something that must happen.
inline constexpr auto LongWait = 10s;
// How long a check that something does NOT happen keeps watching.
inline constexpr auto QuietWait = 300ms;

inline TClockPoint Now() {
  return std::chrono::steady_clock::now();
}

inline long long MsBetween(TClockPoint aFrom, TClockPoint aTo) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(aTo - aFrom).count();
}

// Threads of this kit now alive in the process, as the kernel sees them (the
// kit names its threads "cy-..."). Threads of Qt or of a sanitizer runtime,
// which come and go on their own, are not counted.
inline int CountKitThreads() {
  namespace fs = std::filesystem;
  int count = 0;
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name.rfind("cy-", 0) == 0) ++count;
  }
  return count;
}

// Waits for aCondition while the GUI thread's event loop keeps running, so
// queued calls to the GUI thread are delivered meanwhile.
inline bool SpinUntil(const std::function<bool()>& aCondition,
                      std::chrono::milliseconds aTimeout = LongWait) {
  const auto deadline = Now() + aTimeout;
  while (!aCondition()) {
    if (Now() > deadline) return false;
    QTest::qWait(5);
  }
  return true;
}

// A gate the test keeps closed to hold a pass of some work under way.
class TTestGate {
 public:
  explicit TTestGate(bool aOpen = true) : FHoldFrom(aOpen ? Never : 0) {}
  // Holds every caller from now on.
  void Close() {
    std::lock_guard lock(FMutex);
    FHoldFrom = FArrived;
  }
  // Lets the first aCount - 1 callers through and holds the aCount-th and
  // every later one, so the test need not race a worker to close the gate.
  void HoldFromArrival(int aCount) {
    std::lock_guard lock(FMutex);
    FHoldFrom = aCount - 1;
  }
  void Open() {
    {
      std::lock_guard lock(FMutex);
      FHoldFrom = Never;
    }
    FChanged.notify_all();
  }
  // Counts the caller as arrived, then waits while the gate holds it.
  void Pass() {
    std::unique_lock lock(FMutex);
    const int arrival = FArrived++;
    FChanged.notify_all();
    FChanged.wait(lock, [&] { return arrival < FHoldFrom; });
  }
  // Waits until aCount callers have reached the gate in all.
  bool WaitArrived(int aCount, std::chrono::milliseconds aTimeout = LongWait) {
    std::unique_lock lock(FMutex);
    return FChanged.wait_for(lock, aTimeout, [&] { return FArrived >= aCount; });
  }

 private:
  static constexpr int Never = std::numeric_limits<int>::max();
  std::mutex FMutex;
  std::condition_variable FChanged;
  int FHoldFrom;
  int FArrived = 0;
};

// A counter a worker raises and the test waits on.
class TCounter {
 public:
  void Raise() {
    {
      std::lock_guard lock(FMutex);
      ++FCount;
    }
    FChanged.notify_all();
  }
  int Value() {
    std::lock_guard lock(FMutex);
    return FCount;
  }
  bool WaitAtLeast(int aCount, std::chrono::milliseconds aTimeout = LongWait) {
    std::unique_lock lock(FMutex);
    return FChanged.wait_for(lock, aTimeout, [&] { return FCount >= aCount; });
  }
  // True when the count is still aCount after aWatch.
  bool StaysAt(int aCount, std::chrono::milliseconds aWatch = QuietWait) {
    std::unique_lock lock(FMutex);
    FChanged.wait_for(lock, aWatch, [&] { return FCount != aCount; });
    return FCount == aCount;
  }

 private:
  std::mutex FMutex;
  std::condition_variable FChanged;
  int FCount = 0;
};

}  // namespace threadtest
