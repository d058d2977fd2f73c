/*
 * Runs one force-exit contract over time, simple and signal threads through the TRunningThread
 * interface. Each case starts a thread whose work raises Started and then blocks on a closed gate
 * without looking at termination. Terminate(true) must wait at least 200 ms, report through the
 * force-exit handler exactly once, and leave the work alive. Opening the gate then lets the thread
 * finish, and only destroying the thread object frees the work. A thread whose work ends in time
 * reports no force exit.
 */
#include "ThreadTestSupport.h"

#include "common/components/threads/uSignalThread_Block.h"
#include "common/components/threads/uSimpleThread.h"
#include "common/components/threads/uTimeThread.h"

#include <gtest/gtest.h>

#include <ostream>

#include <atomic>
#include <memory>

using namespace threadtest;

namespace {

struct TForceProbe {
  TTestGate Hold{false};  // closed: the work blocks and does not look at termination
  TCounter Started;
  // Set by the work's destructor, which shows the test when the thread object gives up the work.
  std::atomic<bool> WorkDestroyed{false};
};

template <class TWorkBase>
class TBlockingWork : public TWorkBase {
 public:
  explicit TBlockingWork(TForceProbe& aProbe) : FProbe(aProbe) {}
  ~TBlockingWork() override { FProbe.WorkDestroyed = true; }
  void Execute() override {
    FProbe.Started.Raise();
    FProbe.Hold.Pass();
  }

 private:
  TForceProbe& FProbe;
};

// The force-exit contract every thread kind shares, behind one face.
struct TRunningThread {
  virtual ~TRunningThread() = default;
  virtual void Terminate(bool aForce) = 0;
  virtual void SetOnForceExit(std::function<void()> aHandler) = 0;
  virtual bool WaitForFinished(std::chrono::milliseconds aTimeout) = 0;
};

template <class TThread>
struct TRunning : TRunningThread {
  // Owns the thread, so destroying a TRunning destroys the thread, and that is when the work must
  // be freed.
  std::unique_ptr<TThread> Thread;
  void Terminate(bool aForce) override { Thread->Terminate(aForce); }
  void SetOnForceExit(std::function<void()> aHandler) override {
    Thread->SetOnForceExit(std::move(aHandler));
  }
  bool WaitForFinished(std::chrono::milliseconds aTimeout) override {
    return Thread->WaitForFinished(aTimeout);
  }
};

struct TForceCase {
  const char* Name;
  std::function<std::unique_ptr<TRunningThread>(TForceProbe&)> Start;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const TForceCase& aCase, std::ostream* aOut) {
  *aOut << aCase.Name;
}

std::unique_ptr<TRunningThread> StartTimeThread(TForceProbe& aProbe) {
  auto running = std::make_unique<TRunning<TTimeThread>>();
  running->Thread = std::make_unique<TTimeThread>(nullptr, 20);
  // The thread takes ownership of the work before it starts.
  running->Thread->SetThread(std::make_unique<TBlockingWork<TTimeThreadWork>>(aProbe));
  running->Thread->StartThread();
  return running;
}

std::unique_ptr<TRunningThread> StartSimpleThread(TForceProbe& aProbe) {
  auto running = std::make_unique<TRunning<TSimpleThread>>();
  running->Thread = std::make_unique<TSimpleThread>(nullptr);
  running->Thread->SetThread(std::make_unique<TBlockingWork<TSimpleThreadWork>>(aProbe));
  running->Thread->StartThread();
  return running;
}

std::unique_ptr<TRunningThread> StartSignalThread(TForceProbe& aProbe) {
  auto running = std::make_unique<TRunning<TSignalThread>>();
  running->Thread = std::make_unique<TSignalThread_Block>(nullptr);
  running->Thread->SetThread(std::make_unique<TBlockingWork<TSignalThreadWork>>(aProbe));
  running->Thread->StartThread();
  // A signal thread runs its work only once signalled, so without this call Started would never be
  // raised.
  running->Thread->ActiveThread();
  return running;
}

class ForceExitTest : public ::testing::TestWithParam<TForceCase> {};

TEST_P(ForceExitTest, BusyThreadIsWaitedForBoundedThenReportedNeverKilled) {
  TForceProbe probe;
  auto thread = GetParam().Start(probe);
  // The handler is set and Terminate is called only once the work is inside Execute and blocked.
  ASSERT_TRUE(probe.Started.WaitAtLeast(1));
  std::atomic<int> forceExits{0};
  thread->SetOnForceExit([&] { ++forceExits; });

  const TClockPoint asked = Now();
  thread->Terminate(true);
  // Terminate(true) returns only after a bounded wait of at least 200 ms on the still-blocked
  // work.
  EXPECT_GE(MsBetween(asked, Now()), 200);
  EXPECT_EQ(forceExits, 1);
  EXPECT_FALSE(probe.WorkDestroyed) << "the work must outlive its run";

  probe.Hold.Open();
  // Opening the gate lets the thread end by itself. The count stays at 1 afterwards, so finishing
  // late brings no second report.
  EXPECT_TRUE(thread->WaitForFinished(LongWait)) << "the thread was left to end by itself";
  thread.reset();
  EXPECT_TRUE(probe.WorkDestroyed);
  EXPECT_EQ(forceExits, 1);
}

TEST_P(ForceExitTest, ThreadThatEndsInTimeRunsNoForceExit) {
  TForceProbe probe;
  // The gate is open before the start, so the work returns at once and Terminate(true) finds a
  // thread that ends in time.
  probe.Hold.Open();
  auto thread = GetParam().Start(probe);
  ASSERT_TRUE(probe.Started.WaitAtLeast(1));
  std::atomic<int> forceExits{0};
  thread->SetOnForceExit([&] { ++forceExits; });
  thread->Terminate(true);
  EXPECT_TRUE(thread->WaitForFinished(LongWait));
  EXPECT_EQ(forceExits, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ForceExitTest,
                         ::testing::Values(TForceCase{"TimeThread", StartTimeThread},
                                           TForceCase{"SimpleThread", StartSimpleThread},
                                           TForceCase{"SignalThread", StartSignalThread}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
