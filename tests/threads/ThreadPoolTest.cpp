/*
 * Tests a pool of worker threads with probe requests, each of which records its runs, the worker
 * that ran it and its own destruction into a shared TPoolProbe, keyed by request id. Each test
 * builds a TPoolofThreads, hands requests to it through Add, and then waits on the probe's
 * counters instead of sleeping, so a time limit only bounds how long a wait may take. A request
 * made with aHeld stops at the probe's gate, which lets a test keep a known number of workers
 * inside Execute while it clears, frees or stops the pool. Once a request is added the pool owns
 * it, and the probe is a fixture member, so it outlives the pool created in each test body.
 */
#include "ThreadTestSupport.h"

#include "common/components/threads/uThreadPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <set>

using namespace threadtest;

namespace {

// What happened to the requests of one test, kept beyond their own lives.
struct TPoolProbe {
  // Raised only after NoteExecuted has updated the map and the thread set, so a wait on it sees
  // Runs and ThreadCount already current.
  TCounter Executed;
  // Raised by every destructor, whether or not the request ran, so reaching the number added means
  // the pool has let go of every request.
  TCounter Destroyed;
  // Raised on entry to Execute, before the gate, so StaysAt(0) shows that no request has even
  // begun.
  TCounter Started;
  TTestGate Hold;  // requests made with aHeld wait here

  // Counting runs per id lets a double run show as 2, and the pointer set counts distinct workers.
  void NoteExecuted(int aId, const TThreadInPool* aThread) {
    {
      std::lock_guard lock(FMutex);
      FRuns[aId] += 1;
      FThreads.insert(aThread);
    }
    Executed.Raise();
  }
  void NoteDestroyed(int aId) {
    {
      std::lock_guard lock(FMutex);
      FDestroyed.insert(aId);
    }
    Destroyed.Raise();
  }
  // Returns a copy made under the lock, so an assertion compares a snapshot while workers may
  // still be writing.
  std::map<int, int> Runs() {
    std::lock_guard lock(FMutex);
    return FRuns;
  }
  std::set<int> DestroyedIds() {
    std::lock_guard lock(FMutex);
    return FDestroyed;
  }
  std::size_t ThreadCount() {
    std::lock_guard lock(FMutex);
    return FThreads.size();
  }

 private:
  std::mutex FMutex;
  std::map<int, int> FRuns;
  std::set<int> FDestroyed;
  // These pointers are only compared and counted, never dereferenced.
  std::set<const TThreadInPool*> FThreads;
};

class TProbeRequest : public TThreadPoolDataObject {
 public:
  TProbeRequest(TPoolProbe& aProbe, int aId, bool aHeld) : FProbe(aProbe), FId(aId), FHeld(aHeld) {}
  // A cleared or freed request is destroyed without Execute, so an id found here but missing from
  // Runs was dropped.
  ~TProbeRequest() override { FProbe.NoteDestroyed(FId); }
  void Execute() override {
    FProbe.Started.Raise();
    // A held request is counted as arrived and then blocks until the test opens the gate.
    if (FHeld) FProbe.Hold.Pass();
    FProbe.NoteExecuted(FId, ThreadInPool);
  }
  QString InfoText() const override { return QStringLiteral("request %1").arg(FId); }

 private:
  TPoolProbe& FProbe;
  int FId;
  bool FHeld;
};

class ThreadPoolTest : public ::testing::Test {
 protected:
  // Adds request aId; returns it for identity checks only.
  TThreadPoolDataObject* Add(TPoolofThreads& aPool, int aId, bool aHeld = false) {
    auto request = std::make_unique<TProbeRequest>(Probe, aId, aHeld);
    // The raw pointer is taken before the move leaves request empty; it may already be freed, so
    // it serves only for comparison.
    TThreadPoolDataObject* identity = request.get();
    EXPECT_TRUE(aPool.AddRequest(std::move(request)));
    return identity;
  }

  TPoolProbe Probe;
};

TEST_F(ThreadPoolTest, TwoThreadsRunFiveRequestsEachExactlyOnce) {
  std::atomic<int> processingFinished{0};
  TPoolEvents events;
  events.OnQueueEmpty = [&](TQueueEmptyKind kind) {
    if (kind == TQueueEmptyKind::ekProcessingFinished) ++processingFinished;
  };
  TPoolofThreads pool(2, std::move(events));
  for (int id = 0; id < 5; ++id) Add(pool, id);

  // The test waits for all five destructions rather than five runs, so the pool is done with every
  // request before anything is checked.
  ASSERT_TRUE(Probe.Destroyed.WaitAtLeast(5));
  EXPECT_EQ(Probe.Runs(), (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
  EXPECT_EQ(pool.QueueCount(), 0);
  EXPECT_LE(Probe.ThreadCount(), 2u);
  // Watching for QuietWait catches a request that runs a second time.
  EXPECT_TRUE(Probe.Executed.StaysAt(5));
  // SpinUntil keeps the GUI event loop turning, so the callback arrives even if it is delivered as
  // a queued call.
  EXPECT_TRUE(SpinUntil([&] { return processingFinished >= 1; }));
}

TEST_F(ThreadPoolTest, ClearRequestKeepsTheRunningRequestsAndDropsTheQueued) {
  TPoolofThreads pool(2);
  Probe.Hold.Close();
  // Requests 0 and 1 occupy both workers, so 2 to 4 can only wait in the queue.
  Add(pool, 0, true);
  Add(pool, 1, true);
  for (int id = 2; id < 5; ++id) Add(pool, id);
  ASSERT_TRUE(Probe.Hold.WaitArrived(2));  // both threads are inside a request

  pool.ClearRequest();
  // Checked without waiting, so ClearRequest has destroyed the queued requests by the time it
  // returns.
  EXPECT_EQ(Probe.DestroyedIds(), (std::set<int>{2, 3, 4}));
  // The two requests still under way count, so QueueCount includes running requests as well as
  // waiting ones.
  EXPECT_EQ(pool.QueueCount(), 2);

  Probe.Hold.Open();
  ASSERT_TRUE(Probe.Destroyed.WaitAtLeast(5));
  EXPECT_EQ(Probe.Runs(), (std::map<int, int>{{0, 1}, {1, 1}}));
  EXPECT_EQ(pool.QueueCount(), 0);
}

TEST_F(ThreadPoolTest, RequestGateHoldsRequestsBackUntilOpened) {
  TPoolofThreads pool(2);
  pool.LockRequestWork();
  for (int id = 0; id < 3; ++id) Add(pool, id);
  // Started stays at 0, so no worker has taken a request while work is locked.
  EXPECT_TRUE(Probe.Started.StaysAt(0));
  pool.UnLockRequestWork();
  ASSERT_TRUE(Probe.Executed.WaitAtLeast(3));
  EXPECT_EQ(Probe.Runs().size(), 3u);
}

TEST_F(ThreadPoolTest, WakingToAClearedQueueEndsThePassWithoutWork) {
  TPoolofThreads pool(2);
  pool.LockRequestWork();
  for (int id = 0; id < 3; ++id) Add(pool, id);
  pool.ClearRequest();
  EXPECT_EQ(Probe.DestroyedIds(), (std::set<int>{0, 1, 2}));
  pool.UnLockRequestWork();
  // The counts left by the cleared requests must not run anything, and the
  // pool must go on serving new requests.
  EXPECT_TRUE(Probe.Started.StaysAt(0));
  // A fresh request after the clear: Runs holding only id 7 shows nothing cleared slipped through.
  Add(pool, 7);
  ASSERT_TRUE(Probe.Executed.WaitAtLeast(1));
  EXPECT_EQ(Probe.Runs(), (std::map<int, int>{{7, 1}}));
}

TEST_F(ThreadPoolTest, FreeRequestRemovesAQueuedRequestButNotOneUnderWay) {
  TPoolofThreads pool(1);
  Probe.Hold.Close();
  // With one worker held in request 0, request 1 cannot leave the queue.
  TThreadPoolDataObject* running = Add(pool, 0, true);
  ASSERT_TRUE(Probe.Hold.WaitArrived(1));
  TThreadPoolDataObject* queued = Add(pool, 1);

  EXPECT_TRUE(pool.FreeRequest(queued));
  EXPECT_EQ(Probe.DestroyedIds(), (std::set<int>{1}));
  // A request under way is refused and left alone; its destroyed set is unchanged.
  EXPECT_FALSE(pool.FreeRequest(running));
  EXPECT_EQ(Probe.DestroyedIds(), (std::set<int>{1}));

  Probe.Hold.Open();
  ASSERT_TRUE(Probe.Destroyed.WaitAtLeast(2));
  EXPECT_EQ(Probe.Runs(), (std::map<int, int>{{0, 1}}));
}

TEST_F(ThreadPoolTest, SafeStopFinishesTheRequestUnderWayThenStops) {
  TPoolofThreads pool(2);
  Probe.Hold.Close();
  Add(pool, 0, true);
  ASSERT_TRUE(Probe.Hold.WaitArrived(1));
  pool.LockRequestWork();  // keep the idle thread from taking the next one
  Add(pool, 1);

  pool.SafeStop();
  // SafeStop drops the queued request at once but returns before the held one finishes, so the
  // pool is not yet stopped.
  EXPECT_EQ(Probe.DestroyedIds(), (std::set<int>{1}));
  EXPECT_FALSE(pool.IsSafeStopped());
  Probe.Hold.Open();
  EXPECT_TRUE(SpinUntil([&] { return pool.IsSafeStopped(); }));
  EXPECT_EQ(Probe.Runs(), (std::map<int, int>{{0, 1}}));
}

TEST_F(ThreadPoolTest, DestructionJoinsEveryThreadAndFreesQueuedRequestsUnrun) {
  const int before = CountKitThreads();
  {
    TPoolofThreads pool(3);
    // Counted by kernel thread name, so three workers start with the pool.
    EXPECT_EQ(CountKitThreads(), before + 3);
    pool.LockRequestWork();
    Add(pool, 0);
    Add(pool, 1);
  }
  // Work stays locked, so both requests are destroyed unrun when the pool goes out of scope.
  EXPECT_EQ(Probe.DestroyedIds(), (std::set<int>{0, 1}));
  EXPECT_TRUE(Probe.Runs().empty());
  EXPECT_TRUE(SpinUntil([&] { return CountKitThreads() == before; }));
}

}  // namespace
