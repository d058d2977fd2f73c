/*
 * Tests the command queue of an operation thread through a subclass that records each command it
 * carries out as name:parameter under its own mutex. The subclass raises Carried once per command.
 * The tests add commands from the test thread, wait on Carried, then compare the record with
 * Expected. They check command order, a suspended start, clearing the queue, and a prompt end when
 * an idle thread is terminated.
 */
#include "ThreadTestSupport.h"

#include "common/components/threads/uOperationThread.h"

#include <gtest/gtest.h>

#include <vector>

using namespace threadtest;

namespace {

// Carries commands out by appending "name:parameter" to a record.
class TRecordingThread : public TOperationThread {
 public:
  // Stops the worker before FMutex and FDone are destroyed, since DoOperation uses them on the
  // worker thread.
  ~TRecordingThread() override { TerminateAndWait(); }

  std::vector<QString> Done() {
    std::lock_guard lock(FMutex);
    return FDone;
  }
  TCounter Carried;

 protected:
  // Runs on the worker thread. Each entry of DoOperationCommandList is recorded under FMutex
  // before Carried rises, so Done() read after a wait on Carried sees it.
  void DoOperation() override {
    TOperationThread::DoOperation();
    for (int i = 0; i < DoOperationCommandList.Count(); ++i) {
      const TOperationCommandItem& item = DoOperationCommandList.GetItem(i);
      {
        std::lock_guard lock(FMutex);
        FDone.push_back(item.CommandName + ":" + item.CommandParameter.toString());
      }
      Carried.Raise();
    }
  }

 private:
  std::mutex FMutex;
  std::vector<QString> FDone;
};

// Builds the record expected for commands aFrom up to but not including aTo; for example, (9, 10)
// gives only cmd:9.
std::vector<QString> Expected(int aFrom, int aTo) {
  std::vector<QString> expected;
  for (int i = aFrom; i < aTo; ++i) expected.push_back(QStringLiteral("cmd:%1").arg(i));
  return expected;
}

TEST(OperationThreadTest, CarriesCommandsOutInTheOrderTheyWereAdded) {
  auto thread = TOperationThread::Create<TRecordingThread>(false);
  for (int i = 0; i < 200; ++i) {
    // Even commands are filled in under the thread's own lock through the reference AddOperation()
    // returns; odd ones are added in a single call. Both paths must keep one shared order.
    if (i % 2 == 0) {
      std::lock_guard lock(*thread);
      TOperationCommandItem& item = thread->AddOperation();
      item.CommandName = QStringLiteral("cmd");
      item.CommandParameter = i;
    } else {
      thread->AddOperation(QStringLiteral("cmd"), i);
    }
  }
  ASSERT_TRUE(thread->Carried.WaitAtLeast(200));
  EXPECT_EQ(thread->Done(), Expected(0, 200));
  // No command is carried out twice.
  EXPECT_TRUE(thread->Carried.StaysAt(200));
}

TEST(OperationThreadTest, CreatedSuspendedCarriesNothingOutUntilStarted) {
  auto thread = TOperationThread::Create<TRecordingThread>(true);
  for (int i = 0; i < 3; ++i) thread->AddOperation(QStringLiteral("cmd"), i);
  EXPECT_TRUE(thread->Carried.StaysAt(0));
  thread->Start();
  ASSERT_TRUE(thread->Carried.WaitAtLeast(3));
  EXPECT_EQ(thread->Done(), Expected(0, 3));
}

TEST(OperationThreadTest, ClearOperationDropsTheQueuedCommands) {
  auto thread = TOperationThread::Create<TRecordingThread>(true);
  for (int i = 0; i < 3; ++i) thread->AddOperation(QStringLiteral("cmd"), i);
  // Drops the three commands queued while suspended, so only command 9 is carried out once the
  // thread starts.
  thread->ClearOperation();
  thread->AddOperation(QStringLiteral("cmd"), 9);
  thread->Start();
  ASSERT_TRUE(thread->Carried.WaitAtLeast(1));
  EXPECT_TRUE(thread->Carried.StaysAt(1));
  EXPECT_EQ(thread->Done(), Expected(9, 10));
}

TEST(OperationThreadTest, AnIdleThreadEndsPromptlyWhenTerminated) {
  const int before = CountKitThreads();
  auto thread = TOperationThread::Create<TRecordingThread>(false);
  // The thread is running once the kit thread count rises by one.
  EXPECT_TRUE(SpinUntil([&] { return CountKitThreads() == before + 1; }));
  const TClockPoint asked = Now();
  thread->TerminateAndWait();
  EXPECT_LT(MsBetween(asked, Now()), 5000) << "the wait for commands must end on terminate";
  EXPECT_TRUE(thread->IsTerminated());
  thread.reset();
  EXPECT_TRUE(SpinUntil([&] { return CountKitThreads() == before; }));
}

}  // namespace
