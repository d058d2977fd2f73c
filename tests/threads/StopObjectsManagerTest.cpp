/*
 * Tests a coordinator that stops a list of objects. It asks each object to stop, then checks them
 * in list order on a cycle. When all report stopped, it runs the completion handler on the GUI
 * thread and releases itself. The fakes log every call into a shared TCallLog so the tests can
 * check the order of calls, and the test flips each fake's Stopped flag to let a stop end. Further
 * tests cover objects the creator dropped, Cancel, and a coordinator released before it ran.
 */
#include "ThreadTestSupport.h"

#include "common/components/threads/uStopObjectsManager.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using namespace threadtest;

namespace {

// The order in which the coordinator spoke to its objects.
class TCallLog {
 public:
  // Guarded by a mutex because the coordinator calls the fakes from its own thread while the test
  // reads the log.
  void Note(std::string aCall) {
    std::lock_guard lock(FMutex);
    FCalls.push_back(std::move(aCall));
  }
  std::vector<std::string> Calls() {
    std::lock_guard lock(FMutex);
    return FCalls;
  }
  int Count(const std::string& aCall) {
    std::lock_guard lock(FMutex);
    return static_cast<int>(std::count(FCalls.begin(), FCalls.end(), aCall));
  }

 private:
  std::mutex FMutex;
  std::vector<std::string> FCalls;
};

class TFakeStopObject : public ISafeStopObject {
 public:
  TFakeStopObject(std::string aName, TCallLog& aLog, bool aStopped)
      : Stopped(aStopped), FName(std::move(aName)), FLog(aLog) {}
  void SafeStop() override { FLog.Note("stop " + FName); }
  // Each check is logged before the answer, so the log counts how often the object was asked.
  bool IsSafeStopped() override {
    FLog.Note("ask " + FName);
    return Stopped;
  }

  // Atomic so the test thread can flip it while the coordinator reads it.
  std::atomic<bool> Stopped;

 private:
  std::string FName;
  TCallLog& FLog;
};

// Records the completion event: how often it ran and whether on the GUI thread.
struct TCompletion {
  int Runs = 0;
  bool OnGuiThread = false;
  std::function<void()> Handler() {
    return [this] {
      ++Runs;
      // Compares the calling thread with the application's thread to tell where completion ran.
      OnGuiThread = QThread::currentThread() == qApp->thread();
    };
  }
};

class StopObjectsManagerTest : public ::testing::Test {
 protected:
  std::shared_ptr<TFakeStopObject> Object(const std::string& aName, bool aStopped) {
    return std::make_shared<TFakeStopObject>(aName, Log, aStopped);
  }

  // Creates and executes a coordinator over aObjects; the test, like every
  // creator, keeps only a weak reference.
  std::weak_ptr<TStopObjectsManager> Execute(
      const std::vector<std::shared_ptr<ISafeStopObject>>& aObjects) {
    // Setup runs in order: Init, the handler, the objects, then Execute. The returned weak_ptr
    // does not keep the coordinator alive, so its expiry shows the coordinator released itself.
    auto manager = TStopObjectsManager::Create();
    manager->Init();
    manager->SetOnAllObjectsStopped(Completion.Handler());
    for (const auto& object : aObjects) manager->AddStoppedObject(object);
    manager->Execute();
    return manager;
  }

  TCallLog Log;
  TCompletion Completion;
};

TEST_F(StopObjectsManagerTest, EmptyListCompletesOnTheGuiThreadAndLeavesNothingBehind) {
  const int before = CountKitThreads();
  auto running = Execute({});
  // Right after Execute the coordinator still lives, though the test holds no strong reference to
  // it.
  EXPECT_FALSE(running.expired()) << "a running stop keeps itself alive";
  ASSERT_TRUE(SpinUntil([&] { return Completion.Runs == 1 && running.expired(); }));
  EXPECT_TRUE(Completion.OnGuiThread);
  EXPECT_TRUE(SpinUntil([&] { return CountKitThreads() == before; }));
  // Waiting three check cycles shows that completion does not run a second time.
  QTest::qWait(3 * TStopObjectsManager::CheckStopThreadCyc);
  EXPECT_EQ(Completion.Runs, 1);
}

TEST_F(StopObjectsManagerTest, AsksInListOrderAndStopsAtTheFirstUnstopped) {
  auto first = Object("A", true);
  auto blocker = Object("B", false);
  auto last = Object("C", true);
  auto running = Execute({first, blocker, last});
  // Every object is asked to stop, in list order, before the first check.
  const auto calls = Log.Calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
            (std::vector<std::string>{"stop A", "stop B", "stop C"}));

  // Two asks of B and none of C show the check stops at the first unstopped object and repeats.
  ASSERT_TRUE(SpinUntil([&] { return Log.Count("ask B") >= 2; }));
  EXPECT_EQ(Log.Count("ask C"), 0);
  EXPECT_EQ(Completion.Runs, 0);
  ASSERT_FALSE(running.expired());
  EXPECT_FALSE(running.lock()->IsStoppedAllObjects());

  // Once B reports stopped, the next check goes on to C and the stop completes.
  blocker->Stopped = true;
  ASSERT_TRUE(SpinUntil([&] { return Completion.Runs == 1 && running.expired(); }));
  EXPECT_TRUE(Completion.OnGuiThread);

  // Every check went A, B (and C once B had stopped): never out of order.
  std::vector<std::string> asks;
  for (const auto& call : Log.Calls()) {
    if (call.rfind("ask ", 0) == 0) asks.push_back(call);
  }
  ASSERT_GE(asks.size(), 3u);
  // Every ask of A must be followed by an ask of B, and every ask of C must follow an ask of B.
  for (std::size_t i = 0; i < asks.size(); ++i) {
    if (asks[i] == "ask A") {
      ASSERT_LT(i + 1, asks.size());
      EXPECT_EQ(asks[i + 1], "ask B");
    }
    if (asks[i] == "ask C") {
      EXPECT_EQ(asks[i - 1], "ask B");
    }
  }
  EXPECT_EQ(asks.back(), "ask C");
}

TEST_F(StopObjectsManagerTest, KeepsAskingAnObjectItsOwnerHasDropped) {
  std::weak_ptr<TFakeStopObject> dropped;
  std::weak_ptr<TStopObjectsManager> running;
  {
    auto object = Object("A", false);
    dropped = object;
    running = Execute({object});
  }
  ASSERT_TRUE(SpinUntil([&] { return Log.Count("ask A") >= 2; }));
  // The coordinator holds its own reference, so the object outlives the scope that created it.
  ASSERT_FALSE(dropped.expired());
  dropped.lock()->Stopped = true;
  ASSERT_TRUE(SpinUntil([&] { return Completion.Runs == 1 && running.expired(); }));
  EXPECT_TRUE(dropped.expired()) << "released with the coordinator";
}

TEST_F(StopObjectsManagerTest, CancelEndsAStopThatNeverCompletes) {
  const int before = CountKitThreads();
  auto running = Execute({Object("A", false)});
  ASSERT_TRUE(SpinUntil([&] { return Log.Count("ask A") >= 1; }));
  {
    auto manager = running.lock();
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager->IsExecuting());
    EXPECT_TRUE(SpinUntil([&] { return manager->RunningTime().count() > 0; }));
    // Cancel ends the execution at once; the coordinator then releases itself and its thread
    // without running completion.
    manager->Cancel();
    EXPECT_FALSE(manager->IsExecuting());
  }
  ASSERT_TRUE(SpinUntil([&] { return running.expired(); }));
  EXPECT_TRUE(SpinUntil([&] { return CountKitThreads() == before; }));
  EXPECT_EQ(Completion.Runs, 0);
}

TEST_F(StopObjectsManagerTest, CoordinatorReleasedBeforeExecuteStopsNothing) {
  const int before = CountKitThreads();
  {
    auto manager = TStopObjectsManager::Create();
    manager->SetOnAllObjectsStopped(Completion.Handler());
    manager->AddStoppedObject(Object("A", true));
    // Before Execute, no running time is counted and nothing executes.
    EXPECT_EQ(manager->RunningTime().count(), 0);
    EXPECT_FALSE(manager->IsExecuting());
  }
  EXPECT_TRUE(SpinUntil([&] { return CountKitThreads() == before; }));
  QTest::qWait(2 * TStopObjectsManager::CheckStopThreadCyc);
  // Releasing the coordinator unexecuted calls neither SafeStop nor IsSafeStopped on its objects.
  EXPECT_TRUE(Log.Calls().empty());
  EXPECT_EQ(Completion.Runs, 0);
}

}  // namespace
