/*
 * Tests signal threads, which run their work once per ActiveThread signal, and simple threads,
 * which run their work once after StartThread. TCountingWork counts runs in a shared TRunProbe.
 * Its destructor records that the work died and whether that happened on a thread other than its
 * creator. The tests check that signals raised before the start fold into one run, and that a
 * shared event left set keeps the thread cycling until it is paused. They also check that each run
 * takes the thread's lock, and when termination ends waiting and frees the work.
 */
#include "ThreadTestSupport.h"

#include "common/components/threads/uSignalThread_Block.h"
#include "common/components/threads/uSimpleThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace threadtest;

namespace {

struct TRunProbe {
  TCounter Runs;
  std::atomic<bool> WorkDestroyed{false};
  std::atomic<bool> DestroyedOnWorker{false};
  std::atomic<bool> SawTerminated{false};
};

template <class TWorkBase>
class TCountingWork : public TWorkBase {
 public:
  explicit TCountingWork(TRunProbe& aProbe)
      : FProbe(aProbe), FCreatedOn(std::this_thread::get_id()) {}
  ~TCountingWork() override {
    FProbe.DestroyedOnWorker = std::this_thread::get_id() != FCreatedOn;
    FProbe.WorkDestroyed = true;
  }
  void Execute() override { FProbe.Runs.Raise(); }

 private:
  TRunProbe& FProbe;
  std::thread::id FCreatedOn;
};

using TSignalWork = TCountingWork<TSignalThreadWork>;
using TSimpleWork = TCountingWork<TSimpleThreadWork>;

class SignalThreadTest : public ::testing::Test {
 protected:
  TRunProbe Probe;
};

TEST_F(SignalThreadTest, RunsOnceForEachActiveThread) {
  TSignalThread_Block thread(nullptr);
  thread.SetThread(std::make_unique<TSignalWork>(Probe));
  thread.StartThread();
  // Started but not signalled, the work must not run.
  EXPECT_TRUE(Probe.Runs.StaysAt(0)) << "no run without a signal";
  for (int run = 1; run <= 3; ++run) {
    // Each signal waits for its own run before the next one is raised, so the count reaches
    // exactly 3.
    thread.ActiveThread();
    ASSERT_TRUE(Probe.Runs.WaitAtLeast(run));
  }
  EXPECT_TRUE(Probe.Runs.StaysAt(3));
}

TEST_F(SignalThreadTest, SignalRaisedWhilePausedRunsOnceAfterStart) {
  TSignalThread_Block thread(nullptr);
  thread.SetThread(std::make_unique<TSignalWork>(Probe));
  // A new signal thread starts paused, so the two signals below wait for StartThread and then give
  // a single run.
  EXPECT_TRUE(thread.IsPaused());
  thread.ActiveThread();
  thread.ActiveThread();
  EXPECT_TRUE(Probe.Runs.StaysAt(0));
  thread.StartThread();
  ASSERT_TRUE(Probe.Runs.WaitAtLeast(1));
  EXPECT_TRUE(Probe.Runs.StaysAt(1)) << "signals raised before the run fold into one";
}

TEST_F(SignalThreadTest, SharedSignalThatStaysSetCyclesUntilPaused) {
  // A shared event created already set. The thread does not reset it, so the work runs again and
  // again.
  auto frameEvent = std::make_shared<TEvent>(true, true);
  TSignalThread thread(nullptr, frameEvent);
  thread.SetThread(std::make_unique<TSignalWork>(Probe));
  thread.StartThread();
  ASSERT_TRUE(Probe.Runs.WaitAtLeast(5));
  thread.PauseThread();
  const int atPause = Probe.Runs.Value();
  std::this_thread::sleep_for(QuietWait);
  const int settled = Probe.Runs.Value();
  // Pausing may let the run under way finish, so one run past atPause is allowed.
  EXPECT_LE(settled, atPause + 1) << "at most the run under way finishes";
  EXPECT_TRUE(Probe.Runs.StaysAt(settled)) << "then the thread stays at its gate";
  EXPECT_TRUE(frameEvent->IsSet()) << "the thread must not reset a shared manual signal";
  thread.StartThread();
  EXPECT_TRUE(Probe.Runs.WaitAtLeast(settled + 3));
}

TEST_F(SignalThreadTest, EachRunHoldsTheThreadsLock) {
  TSignalThread_Block thread(nullptr);
  thread.SetThread(std::make_unique<TSignalWork>(Probe));
  thread.StartThread();
  {
    // While the test holds the thread's lock the signalled run cannot start; it follows once the
    // lock is released.
    std::lock_guard hold(thread);
    thread.ActiveThread();
    EXPECT_TRUE(Probe.Runs.StaysAt(0));
  }
  EXPECT_TRUE(Probe.Runs.WaitAtLeast(1));
}

TEST_F(SignalThreadTest, TerminateEndsAWaitingThreadAndDestructionFreesTheWork) {
  const int before = CountKitThreads();
  {
    TSignalThread_Block thread(nullptr);
    thread.SetThread(std::make_unique<TSignalWork>(Probe));
    thread.StartThread();
    // Terminate(false) ends a thread that is waiting for a signal; after that, a signal brings no
    // run.
    thread.Terminate(false);
    EXPECT_TRUE(thread.IsTerminated());
    ASSERT_TRUE(thread.WaitForFinished(LongWait));
    thread.ActiveThread();
    EXPECT_TRUE(Probe.Runs.StaysAt(0));
    EXPECT_FALSE(Probe.WorkDestroyed) << "the work lives as long as the thread object";
  }
  EXPECT_TRUE(Probe.WorkDestroyed);
  EXPECT_TRUE(SpinUntil([&] { return CountKitThreads() == before; }));
}

TEST(SimpleThreadTest, RunsTheWorkOnceAndFreesItOnTheWayOut) {
  TRunProbe probe;
  const int before = CountKitThreads();
  {
    TSimpleThread thread(nullptr);
    thread.SetThread(std::make_unique<TSimpleWork>(probe));
    EXPECT_TRUE(probe.Runs.StaysAt(0)) << "nothing runs before StartThread";
    thread.StartThread();
    // A second StartThread still gives only one run.
    thread.StartThread();
    ASSERT_TRUE(thread.WaitForFinished(LongWait));
    EXPECT_EQ(probe.Runs.Value(), 1);
    EXPECT_TRUE(probe.WorkDestroyed) << "the work's destructor tells the owner the run is over";
    // The work is destroyed on the worker thread after its run.
    EXPECT_TRUE(probe.DestroyedOnWorker);
  }
  EXPECT_TRUE(SpinUntil([&] { return CountKitThreads() == before; }));
}

// A job that waits on the thread's stop token ends at once when terminated.
class TStopAwareWork : public TSimpleThreadWork {
 public:
  explicit TStopAwareWork(TRunProbe& aProbe) : FProbe(aProbe) {}
  void Execute() override {
    FProbe.Runs.Raise();
    // This event is never set, so WaitFor returns only because the stop token was triggered.
    TEvent never(true, false);
    never.WaitFor(SimpleThread->GetStopToken());
    FProbe.SawTerminated = SimpleThread->IsTerminated();
  }

 private:
  TRunProbe& FProbe;
};

TEST(SimpleThreadTest, TerminateReachesAWorkWaitingOnTheStopToken) {
  TRunProbe probe;
  TSimpleThread thread(nullptr);
  thread.SetThread(std::make_unique<TStopAwareWork>(probe));
  thread.StartThread();
  ASSERT_TRUE(probe.Runs.WaitAtLeast(1));
  thread.Terminate(false);
  ASSERT_TRUE(thread.WaitForFinished(LongWait));
  EXPECT_TRUE(probe.SawTerminated);
}

TEST(SimpleThreadTest, ThreadNeverStartedFreesItsWorkWithTheObject) {
  TRunProbe probe;
  {
    TSimpleThread thread(nullptr);
    // The thread is never started, yet destroying it must still free the work, having run it zero
    // times.
    thread.SetThread(std::make_unique<TSimpleWork>(probe));
  }
  EXPECT_TRUE(probe.WorkDestroyed);
  EXPECT_EQ(probe.Runs.Value(), 0);
}

}  // namespace
