/*
 * Tests a thread that runs a work object in passes a period apart, using a probe work that records
 * when each pass started and ended and whether the thread looked terminated or paused. The probe
 * is held through a shared_ptr by both the fixture and the work, so its records outlive the work,
 * which may be destroyed on the worker thread. Tests steer the passes with the probe's gate and
 * counters: Started shows a pass is under way, Ended shows it finished, and Hold keeps a pass
 * inside Execute while the test closes a gate, changes the period or terminates the thread.
 */
#include "ThreadTestSupport.h"

#include "common/components/threads/uTimeThread.h"

#include <gtest/gtest.h>

#include <ostream>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace threadtest;

namespace {

struct TPass {
  TClockPoint Start;
  TClockPoint End;
  bool SawTerminated = false;
  bool SawPaused = false;
};

// What the work of a time thread saw, kept beyond the work's own life.
struct TTimeProbe {
  // A plain field that the worker reads without the mutex.
  std::chrono::milliseconds Duration{0};  // set before the thread starts
  TCounter Started;
  TCounter Ended;
  TTestGate Hold;
  // Both flags are atomic because the work's destructor writes them on whichever thread destroys
  // it while the test reads them.
  std::atomic<bool> WorkDestroyed{false};
  std::atomic<bool> DestroyedOnWorker{false};

  void Add(const TPass& aPass) {
    std::lock_guard lock(FMutex);
    FPasses.push_back(aPass);
  }
  std::vector<TPass> Passes() {
    std::lock_guard lock(FMutex);
    return FPasses;
  }

 private:
  std::mutex FMutex;
  std::vector<TPass> FPasses;
};

class TProbeWork : public TTimeThreadWork {
 public:
  TProbeWork(std::shared_ptr<TTimeProbe> aProbe, std::thread::id aTestThread)
      : FProbe(std::move(aProbe)), FTestThread(aTestThread) {}
  ~TProbeWork() override {
    // Compared with the thread id captured in MakeThread, which is the test's own thread.
    FProbe->DestroyedOnWorker = std::this_thread::get_id() != FTestThread;
    FProbe->WorkDestroyed = true;
  }
  void Execute() override {
    // The thread's state is sampled at the start of the pass, before the gate can hold it.
    TPass pass{Now(), {}, TimeThread->IsTerminated(), TimeThread->IsPaused()};
    FProbe->Started.Raise();
    FProbe->Hold.Pass();
    // A longer pass separates a period counted from its end from one counted from its start.
    if (FProbe->Duration > 0ms) std::this_thread::sleep_for(FProbe->Duration);
    pass.End = Now();
    FProbe->Add(pass);
    FProbe->Ended.Raise();
  }

 private:
  std::shared_ptr<TTimeProbe> FProbe;
  std::thread::id FTestThread;
};

class TimeThreadTest : public ::testing::Test {
 protected:
  // aTimCyc is the period in milliseconds, as the tests use it; SetThread takes ownership of the
  // work.
  std::unique_ptr<TTimeThread> MakeThread(int aTimCyc) {
    auto thread = std::make_unique<TTimeThread>(this, aTimCyc);
    thread->SetThread(std::make_unique<TProbeWork>(Probe, std::this_thread::get_id()));
    return thread;
  }

  std::shared_ptr<TTimeProbe> Probe = std::make_shared<TTimeProbe>();
};

TEST_F(TimeThreadTest, FirstPassComesAtOnceWhenFirstStarted) {
  // With a one-minute period only an immediate first pass can arrive in time.
  auto thread = MakeThread(60'000);
  // A new thread starts paused, and within QuietWait no pass begins.
  EXPECT_TRUE(thread->IsPaused());
  EXPECT_TRUE(Probe->Started.StaysAt(0)) << "a new thread waits at its closed run gate";
  thread->StartThread();
  ASSERT_TRUE(Probe->Ended.WaitAtLeast(1));
  // Only one pass in QuietWait shows that the next one waits for the minute-long period.
  EXPECT_TRUE(Probe->Ended.StaysAt(1));
  EXPECT_FALSE(Probe->Passes()[0].SawPaused);
}

TEST_F(TimeThreadTest, LaterPassesComeOnePeriodAfterThePreviousPassEnded) {
  constexpr int Period = 100;
  Probe->Duration = 60ms;  // long enough to tell "after the end" from "after the start"
  auto thread = MakeThread(Period);
  thread->StartThread();
  ASSERT_TRUE(Probe->Ended.WaitAtLeast(4));
  const auto passes = Probe->Passes();
  for (std::size_t i = 1; i < passes.size(); ++i)
    EXPECT_GE(MsBetween(passes[i - 1].End, passes[i].Start), Period) << "pass " << i;
}

TEST_F(TimeThreadTest, ActiveThreadEndsThePeriodWaitEarly) {
  auto thread = MakeThread(60'000);
  thread->StartThread();
  ASSERT_TRUE(Probe->Ended.WaitAtLeast(1));
  thread->ActiveThread();
  // Without ActiveThread the second pass would be a minute away, well past LongWait.
  EXPECT_TRUE(Probe->Ended.WaitAtLeast(2));
}

// Closing either gate lets the pass under way finish and holds every later
// pass back; reopening it brings the next pass one period later.
struct TGateCase {
  const char* Name;
  // Closes the gate under test; Open reopens it.
  void (TTimeThread::*Close)();
  void (TTimeThread::*Open)();
  // What IsPaused should report while the gate is closed.
  bool PausedWhileClosed;
};

void PrintTo(const TGateCase& aCase, std::ostream* aOut) {
  *aOut << aCase.Name;
}

class TimeThreadGateTest : public TimeThreadTest,
                           public ::testing::WithParamInterface<TGateCase> {};

TEST_P(TimeThreadGateTest, ClosingTakesEffectAfterThePassUnderWay) {
  constexpr int Period = 100;
  const TGateCase& gate = GetParam();
  auto thread = MakeThread(Period);
  // Sets FHoldFrom to 1: arrival 0 passes since 0 < 1, and arrival 1, the second pass, is held.
  Probe->Hold.HoldFromArrival(2);
  thread->StartThread();
  ASSERT_TRUE(Probe->Started.WaitAtLeast(2));  // the second pass is under way
  (thread.get()->*gate.Close)();
  Probe->Hold.Open();
  ASSERT_TRUE(Probe->Ended.WaitAtLeast(2)) << "the pass under way runs to its end";
  EXPECT_EQ(thread->IsPaused(), gate.PausedWhileClosed);
  // Watches five periods, 500 ms, for a pass that should not start.
  EXPECT_TRUE(Probe->Started.StaysAt(2, std::chrono::milliseconds(5 * Period)));

  const TClockPoint reopened = Now();
  (thread.get()->*gate.Open)();
  ASSERT_TRUE(Probe->Ended.WaitAtLeast(3));
  // The next pass comes no sooner than one period after the gate reopens.
  EXPECT_GE(MsBetween(reopened, Probe->Passes()[2].Start), Period);
}

// The run gate reports the thread as paused while closed; the work gate does not.
INSTANTIATE_TEST_SUITE_P(Gates, TimeThreadGateTest,
                         ::testing::Values(TGateCase{"RunGate", &TTimeThread::PauseThread,
                                                     &TTimeThread::StartThread, true},
                                           TGateCase{"WorkGate", &TTimeThread::StopWork,
                                                     &TTimeThread::Work, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TimeThreadTest, TimCycChangeTakesEffectAtTheNextWait) {
  auto thread = MakeThread(60'000);
  Probe->Hold.Close();
  thread->StartThread();
  ASSERT_TRUE(Probe->Started.WaitAtLeast(1));
  // Changed while the first pass is held, so the new period can only take effect at the wait after
  // it.
  thread->SetTimCyc(20);
  Probe->Hold.Open();
  // With the first period still in force this would take a minute.
  EXPECT_TRUE(Probe->Ended.WaitAtLeast(3));
  EXPECT_EQ(thread->TimCyc(), 20);
}

TEST_F(TimeThreadTest, TerminatedBeforeStartRunsTheWorkOnceOnTheWayOut) {
  auto thread = MakeThread(50);
  // Terminated without ever being started: the work still runs once, sees the thread terminated,
  // and is destroyed on the worker.
  thread->Terminate(false);
  ASSERT_TRUE(thread->WaitForFinished(LongWait));
  const auto passes = Probe->Passes();
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_TRUE(passes[0].SawTerminated);
  EXPECT_TRUE(Probe->WorkDestroyed) << "the work goes with the ended thread";
  EXPECT_TRUE(Probe->DestroyedOnWorker);
}

TEST_F(TimeThreadTest, TerminateWithoutForceEndsAfterThePassUnderWay) {
  auto thread = MakeThread(50);
  Probe->Hold.HoldFromArrival(2);
  thread->StartThread();
  ASSERT_TRUE(Probe->Started.WaitAtLeast(2));
  thread->Terminate(false);
  // Terminate(false) returns while the second pass is still held, so neither the thread nor the
  // work has ended.
  EXPECT_FALSE(thread->IsFinished());
  EXPECT_FALSE(Probe->WorkDestroyed);
  Probe->Hold.Open();
  ASSERT_TRUE(thread->WaitForFinished(LongWait));
  // Exactly two passes: no further pass runs after the terminated one.
  EXPECT_EQ(Probe->Passes().size(), 2u);
  EXPECT_TRUE(Probe->WorkDestroyed);
}

TEST_F(TimeThreadTest, DestructorLeavesNoThreadBehind) {
  const int before = CountKitThreads();
  {
    auto thread = MakeThread(10);
    thread->StartThread();
    ASSERT_TRUE(Probe->Ended.WaitAtLeast(3));
    // Each running time thread adds one kit thread.
    EXPECT_EQ(CountKitThreads(), before + 1);
  }
  EXPECT_TRUE(Probe->WorkDestroyed);
  EXPECT_TRUE(SpinUntil([&] { return CountKitThreads() == before; }));
}

}  // namespace
