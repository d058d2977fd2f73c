/*
 * Drives TShowAndDesignControl over scripted TFakePipeline objects and checks its state machine
 * through the GUI hooks it calls, which the fixture records into its fields. The pipeline factory
 * given to the constructor stores each pipeline it builds and captures the context's
 * RecordingEnded callback. Tests can then inspect the newest pipeline through Current and fire a
 * recording that ends by itself. Loops that need a fresh control per case call SetUp again. The
 * last two tests check TPlayingStateManager's size text and how its report reaches the GUI thread.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <future>
#include <map>
#include <optional>
#include <thread>

#include "ShowFakes.h"
#include "business/show/playstate/uPlayingStateManager.h"
#include "business/show/uLockPlay.h"
#include "business/show/uShowAndDesignControl.h"
#include "common/components/threads/uEvent.h"
#include "common/params/uSystemParameter.h"

using namespace showtest;
using Control = TShowAndDesignControl;

namespace {

// A show control over scripted pipelines, with every GUI hook recorded.
class ShowControlState : public ::testing::Test {
 protected:
  void SetUp() override {
    Context.SystemParameter = &Settings;
    Context.ScenePage = &Pages;
    Control::THooks hooks;
    // Each switch-off adds one and each switch-on takes one away, so 0 means balanced and a
    // positive count means handling was left off.
    hooks.SetHandleMessages = [this](bool on) { HandleMessagesOff += on ? -1 : 1; };
    hooks.LockDesignPanel = [this](bool lock) { PanelLocked = lock; };
    hooks.OutPutStatusBar = [this](int panel, const QString& text) { Status[panel] = text; };
    hooks.ShowHint = [this](const QString& hint) { Hints << hint; };
    hooks.SetPlayingState = [this](int state) { PlayingStates << state; };
    // Counts each question and answers with Answer: nullopt cancels, false locks the view only,
    // and true also pauses.
    hooks.AskLockOptions = [this] {
      ++Asked;
      return Answer;
    };
    // The factory runs once as the control is built and again after each completed stop, as the
    // pipeline counts in the tests show.
    Show = std::make_unique<Control>(Context, hooks, [this](const TShowContext& ctx) {
      RecordingEnded = ctx.RecordingEnded;
      auto pipeline = std::make_shared<TFakePipeline>();
      // A new pipeline takes NextStartError when built; tests that want the existing pipeline to
      // fail set Current().StartError instead.
      pipeline->StartError = NextStartError;
      pipeline->Pages = &Pages;
      Pipelines.push_back(pipeline);
      return pipeline;
    });
    Show->OnShowStopFinsh = [this] { ++Finished; };
  }

  // The newest pipeline, the one the control was last given.
  TFakePipeline& Current() { return *Pipelines.back(); }
  // The one signalled state event, by play state; none when not exactly one.
  std::optional<TPlayState> SignalledState() const {
    const bool p = Show->PlayingEvent->IsSet(), a = Show->PausingEvent->IsSet(),
               s = Show->StoppingEvent->IsSet();
    // Summing the three flags tells whether exactly one is set.
    if (p + a + s != 1) return std::nullopt;
    return p ? TPlayState::Playing : a ? TPlayState::Paused : TPlayState::Stopped;
  }
  void StopAndWait() {
    Show->ShowStop();
    ASSERT_TRUE(WaitUntil([this] { return Show->PlayState() == TPlayState::Stopped; }));
  }

  TSystemParameter Settings;
  TFakeScenePage Pages;
  TShowContext Context;
  std::vector<std::shared_ptr<TFakePipeline>> Pipelines;
  QString NextStartError;
  std::unique_ptr<Control> Show;
  int HandleMessagesOff = 0;
  bool PanelLocked = false;
  std::map<int, QString> Status;
  QStringList Hints;
  QList<int> PlayingStates;
  int Asked = 0;
  std::optional<bool> Answer;
  int Finished = 0;
  // What a pipeline calls when its recording ends by itself.
  std::function<void(const QString&)> RecordingEnded;
};

TEST_F(ShowControlState, CommandsFollowTheStateTable) {
  enum TCommand { Start, Pause, RePlay };
  struct TStep {
    TCommand Command;
    TPlayState ExpectedState;
    int Starts, Pauses, RePlays;
  };
  // Pause only acts while playing, replay only while paused.
  const TStep steps[] = {
      {Pause, TPlayState::Stopped, 0, 0, 0},  {RePlay, TPlayState::Stopped, 0, 0, 0},
      {Start, TPlayState::Playing, 1, 0, 0},  {RePlay, TPlayState::Playing, 1, 0, 0},
      {Pause, TPlayState::Paused, 1, 1, 0},   {Pause, TPlayState::Paused, 1, 1, 0},
      {RePlay, TPlayState::Playing, 1, 1, 1}, {RePlay, TPlayState::Playing, 1, 1, 1},
  };
  // A new control starts stopped, with only the stopping event set.
  EXPECT_EQ(Show->PlayState(), TPlayState::Stopped);
  EXPECT_EQ(SignalledState(), TPlayState::Stopped);
  for (const TStep& step : steps) {
    SCOPED_TRACE(testing::Message() << "command " << step.Command);
    if (step.Command == Start) EXPECT_TRUE(Show->ShowStart());
    if (step.Command == Pause) Show->ShowPause();
    if (step.Command == RePlay) Show->ShowRePlay();
    // Each command is checked against both the play state and the signalled event. The counts show
    // that ignored commands never reach the pipeline.
    EXPECT_EQ(Show->PlayState(), step.ExpectedState);
    EXPECT_EQ(SignalledState(), step.ExpectedState);
    EXPECT_EQ(Current().StartCount, step.Starts);
    EXPECT_EQ(Current().PauseCount, step.Pauses);
    EXPECT_EQ(Current().RePlayCount, step.RePlays);
    // Every command, whether acted on or ignored, must switch message handling back on.
    EXPECT_EQ(HandleMessagesOff, 0) << "message handling left switched off";
  }
  // After the table the show still runs, so the design panel stays locked. Panel 1 shows OM, the
  // text FormatVideoSize gives below 10486 bytes.
  EXPECT_TRUE(PanelLocked);
  EXPECT_EQ(Status[1], QStringLiteral("OM"));
}

TEST_F(ShowControlState, StopWaitsForThePipelineThenRebuildsIt) {
  ASSERT_TRUE(Show->ShowStart());
  Show->ShowPause();
  TFakePipeline& first = Current();
  // Holding IsSafeStopped false keeps the stop pending.
  first.Stopped = false;
  Show->ShowStop();
  Show->ShowStop();  // a second request while stopping is ignored
  EXPECT_TRUE(Show->IsStopping());
  EXPECT_EQ(Show->PlayState(), TPlayState::Paused);  // kept until the stop completes
  // Nothing moves while the pipeline still runs.
  WaitUntil([] { return false; }, 400);
  EXPECT_EQ(Finished, 0);
  // Message handling stays off for as long as the stop is pending.
  EXPECT_EQ(HandleMessagesOff, 1);
  // The second ShowStop did not ask the pipeline to stop again.
  EXPECT_EQ(first.SafeStopCount.load(), 1);
  EXPECT_TRUE(first.PlayStopEvent->IsSet());

  // Lets the pipeline report itself stopped, so the control can finish the stop.
  first.Stopped = true;
  ASSERT_TRUE(WaitUntil([this] { return Finished > 0; }));
  // A further wait makes sure the finish is reported only once.
  WaitUntil([] { return false; }, 300);
  EXPECT_EQ(Finished, 1);
  EXPECT_EQ(Show->PlayState(), TPlayState::Stopped);
  EXPECT_EQ(SignalledState(), TPlayState::Stopped);
  EXPECT_FALSE(Show->IsStopping());
  EXPECT_FALSE(PanelLocked);
  EXPECT_EQ(HandleMessagesOff, 0);
  // The playing-state hook saw 0 once, at the end of the stop.
  EXPECT_EQ(PlayingStates, QList<int>{0});
  EXPECT_TRUE(Pages.Calls.endsWith(QStringLiteral("Reset")));
  EXPECT_TRUE(Hints.isEmpty());
  // A fresh pipeline waits, and a new show starts at once on it.
  ASSERT_EQ(Pipelines.size(), 2u);
  EXPECT_EQ(Show->ShowControl().get(), Pipelines[1].get());
  EXPECT_TRUE(Show->ShowStart());
  EXPECT_EQ(Pipelines[1]->StartCount, 1);
  // The old pipeline is not started again.
  EXPECT_EQ(first.StartCount, 1);
}

TEST_F(ShowControlState, FailedStartTellsTheUserAndStaysStopped) {
  const QString why = QStringLiteral("无法开始录制视频: no encoder");
  // Set on the existing pipeline, since the control already holds it.
  Current().StartError = why;
  EXPECT_FALSE(Show->ShowStart());
  EXPECT_EQ(Show->PlayState(), TPlayState::Stopped);
  EXPECT_EQ(SignalledState(), TPlayState::Stopped);
  EXPECT_EQ(Hints, QStringList{why});
  EXPECT_FALSE(PanelLocked);
  EXPECT_EQ(HandleMessagesOff, 0);
  EXPECT_TRUE(Status[1].isEmpty()) << "no file-size report for a show that never ran";
  EXPECT_EQ(Finished, 0);
  // Once the cause is gone the same command starts the show.
  Current().StartError.clear();
  EXPECT_TRUE(Show->ShowStart());
  EXPECT_EQ(Show->PlayState(), TPlayState::Playing);
  // The retry reuses the pipeline that failed, because a failed start builds no new one.
  EXPECT_EQ(Pipelines.size(), 1u);
}

TEST_F(ShowControlState, ARecordingThatEndsByItselfStopsTheShowAndSaysWhy) {
  ASSERT_TRUE(RecordingEnded);
  const QString why = QStringLiteral("磁盘已满");
  RecordingEnded(why);  // while stopped: nothing to stop
  WaitUntil([] { return false; }, 100);
  EXPECT_EQ(Finished, 0);

  ASSERT_TRUE(Show->ShowStart());
  // From the recorder's own thread, as a full disk is found there.
  std::thread([&] { RecordingEnded(why); }).join();
  ASSERT_TRUE(WaitUntil([this] { return Finished > 0; }));
  EXPECT_EQ(Show->PlayState(), TPlayState::Stopped);
  // The reason is written to status panel 0.
  EXPECT_EQ(Status[0], why);
  // The self-ended recording stopped the pipeline through one SafeStop call.
  EXPECT_EQ(Pipelines.front()->SafeStopCount.load(), 1);
  EXPECT_EQ(HandleMessagesOff, 0);
}

TEST_F(ShowControlState, StopWhileStoppedLetsTheCallerGoOnAtOnce) {
  Show->ShowStop();
  // No waiting is needed: a stop from the stopped state reports finished before ShowStop returns,
  // and it builds no new pipeline.
  EXPECT_EQ(Finished, 1);
  EXPECT_FALSE(Show->IsStopping());
  EXPECT_EQ(Pipelines.size(), 1u);
}

TEST_F(ShowControlState, LockWhileStoppedShowsNoDialog) {
  // With no show running, the lock command returns Unlocked without asking.
  EXPECT_EQ(Show->LockPlay->Execute(), TLockPlay::TLockStatus::Unlocked);
  EXPECT_EQ(Asked, 0);
}

TEST_F(ShowControlState, LockAndUnlockTheShownView) {
  struct TCase {
    const char* Name;
    std::optional<bool> Answer;
    TLockPlay::TLockStatus LockedStatus;
    TPlayState LockedState;
    const char* Caption;
  };
  const TCase cases[] = {
      {"cancelled", std::nullopt, TLockPlay::TLockStatus::Unlocked, TPlayState::Playing,
       "锁定视图"},
      {"view only", false, TLockPlay::TLockStatus::Locked, TPlayState::Playing, "解锁视图"},
      {"with pause", true, TLockPlay::TLockStatus::LockedPaused, TPlayState::Paused, "解锁视图"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Calling SetUp again replaces the control and adds a fresh pipeline. Pages outlives the
    // control, so its lock is cleared by hand.
    SetUp();
    Asked = 0;
    Pages.Locked = nullptr;
    ASSERT_TRUE(Show->ShowStart());
    Answer = c.Answer;
    const TLockPlay::TLockStatus status = Show->LockPlay->Execute();
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(status, c.LockedStatus);
    // CaptionOf gives one caption for Unlocked and another for both locked states.
    EXPECT_STREQ(TLockPlay::CaptionOf(status), c.Caption);
    EXPECT_EQ(Show->PlayState(), c.LockedState);
    EXPECT_EQ(SignalledState(), c.LockedState);
    // The page holds a locked view exactly when the status is a locked one.
    EXPECT_EQ(Pages.Locked != nullptr, c.LockedStatus != TLockPlay::TLockStatus::Unlocked);
    if (c.LockedStatus == TLockPlay::TLockStatus::Unlocked) continue;
    // The next command unlocks, and resumes a paused picture.
    EXPECT_EQ(Show->LockPlay->Execute(), TLockPlay::TLockStatus::Unlocked);
    // Unlocking asks nothing.
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(Pages.Locked, nullptr);
    EXPECT_EQ(Show->PlayState(), TPlayState::Playing);
    EXPECT_EQ(SignalledState(), TPlayState::Playing);
    // Clears the page log before the next case.
    Pages.Calls.clear();
  }
}

// A show stopped while its view was locked leaves no lock behind: the next
// show's first lock command locks instead of unlocking.
TEST_F(ShowControlState, AStopEndsTheViewLock) {
  for (const bool pause : {false, true}) {
    SCOPED_TRACE(pause ? "locked and paused" : "locked");
    SetUp();
    Asked = 0;
    Pages.Locked = nullptr;
    ASSERT_TRUE(Show->ShowStart());
    Answer = pause;
    ASSERT_NE(Show->LockPlay->Execute(), TLockPlay::TLockStatus::Unlocked);
    StopAndWait();
    // The stop resets both the lock status and the page's locked view.
    EXPECT_EQ(Show->LockPlay->LockStatus, TLockPlay::TLockStatus::Unlocked);
    EXPECT_EQ(Pages.Locked, nullptr);
    ASSERT_TRUE(Show->ShowStart());
    Answer = false;
    // The second show's first lock command asks again and locks.
    EXPECT_EQ(Show->LockPlay->Execute(), TLockPlay::TLockStatus::Locked);
    EXPECT_EQ(Asked, 2) << "the second show asked how to lock";
    StopAndWait();
  }
}

TEST_F(ShowControlState, SampleLockKeepsTheSamplerOutUntilReleased) {
  Show->LockSample();
  Show->LockSample();  // structural operations nest
  // The try runs on another thread, so it fails while the test thread holds the lock, whatever the
  // lock's reentry rules.
  auto tryFromWorker = [this] {
    return std::async(std::launch::async,
                      [this] {
                        std::unique_lock lock(Current().SampleLock, std::try_to_lock);
                        return lock.owns_lock();
                      })
        .get();
  };
  EXPECT_FALSE(tryFromWorker());
  Show->UnLockSample();
  // One release of two nested locks still leaves the lock held.
  EXPECT_FALSE(tryFromWorker());
  Show->UnLockSample();
  EXPECT_TRUE(tryFromWorker());
  // PauseVideo and RestoreVideo pass straight to the pipeline, once each.
  Show->PauseVideo();
  Show->RestoreVideo();
  EXPECT_EQ(Current().PauseVideoCount, 1);
  EXPECT_EQ(Current().RestoreVideoCount, 1);
}

// Sizes are counted in units of 1048576 bytes and cut down, not rounded, to hundredths, with
// trailing zeros dropped. For example, 12939428 bytes is 12.3400 units and gives 12.34M, while one
// byte less is 12.3399 and gives 12.33M. Likewise 1048575 gives 0.99M. Anything below 10486 bytes
// shows as OM, and 5368709120 checks a size beyond 32 bits.
TEST(PlayingStateManager, FileSizeText) {
  const struct {
    std::int64_t Bytes;
    const char* Text;
  } cases[] = {
      {0, "OM"},
      {5000, "OM"},
      {10485, "OM"},
      {10486, "0.01M"},
      {1572864, "1.5M"},
      {3145728, "3M"},
      {12939428, "12.34M"},
      {12939427, "12.33M"},
      {12635709, "12.05M"},
      {1048575, "0.99M"},
      {5368709120, "5120M"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TPlayingStateManager::FormatVideoSize(c.Bytes), QString::fromUtf8(c.Text)) << c.Bytes;
}

TEST(PlayingStateManager, ReportFromItsThreadReachesTheGuiThreadQueued) {
  QTemporaryDir dir;
  QFile file(dir.filePath("rec.wmv"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // 1572864 bytes is exactly 1.5 × 1048576, so the report should read 1.5M.
  file.write(QByteArray(1572864, 'x'));
  file.close();

  TPlayingStateManager manager;
  manager.SetVideoFile(file.fileName());
  std::atomic<int> clients{3};
  // The client count is read for each report; the -1 set below gives the label with no number.
  manager.ConnectedClientsOf = [&] { return clients.load(); };
  QStringList texts;
  bool onGuiThread = true;
  manager.OutPutStatusBar = [&](int panel, const QString& text) {
    EXPECT_EQ(panel, 1);
    // Records whether every report arrived on the application's main thread.
    onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread();
    texts << text;
  };
  std::thread([&] { manager.ShowVideoInfo(false); }).join();
  // Right after the worker returns nothing has arrived, because the report is queued for the GUI
  // thread and only WaitUntil's event processing delivers it.
  EXPECT_TRUE(texts.isEmpty()) << "written from the worker thread";
  ASSERT_TRUE(WaitUntil([&] { return !texts.isEmpty(); }));
  EXPECT_TRUE(onGuiThread);
  EXPECT_EQ(texts.last(), QStringLiteral("1.5M  连接数:3"));

  clients = -1;  // no pipeline
  // Called on the GUI thread, the report arrives before the call returns, so no waiting is needed.
  manager.ShowVideoInfo(false);
  EXPECT_EQ(texts.last(), QStringLiteral("1.5M  连接数:"));
  manager.Pause();
  // After Pause the report has only the size, with no client part.
  EXPECT_EQ(texts.last(), QStringLiteral("1.5M"));
}

}  // namespace
