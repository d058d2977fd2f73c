#include <limits>

#include "RenderEngineFixture.h"

using namespace rendertest;

namespace {

// Frame states as letters: I idle, S sampled, R rendering.
struct TRingCase {
  const char* States;
  int SampleIndex;
  int ExpectedPosition;  // -1: no frame
};

TFrameWorkState StateOf(char c) {
  switch (c) {
    case 'S':
      return tcsSampled;
    case 'R':
      return tcsRendering;
    default:
      return tcsIdle;
  }
}

}  // namespace

class RingSearchTest : public RenderEngineFixture,
                       public ::testing::WithParamInterface<TRingCase> {};

TEST_P(RingSearchTest, FindsTheNextIdleFrameAfterTheLastSampled) {
  MakeEngine(10);
  const TRingCase& c = GetParam();
  for (int i = 0; i < 10; ++i) {
    Frame(i).WorkState = StateOf(c.States[i]);
    Frame(i).SampleID = i + 1;  // ring order is sample order
  }
  Data().SampleID = 10;
  Data().SampleIndex = c.SampleIndex;

  TVideoFrameObject* frame = Data().GetSamplingFrame();
  if (c.ExpectedPosition < 0) {
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(Data().SampleIndex, -1);
    return;
  }
  ASSERT_EQ(frame, &Frame(c.ExpectedPosition));
  EXPECT_EQ(Data().SampleIndex, c.ExpectedPosition);
  EXPECT_EQ(frame->SampleID.load(), 11);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RingSearchTest,
    ::testing::Values(TRingCase{"IIIIIIIIII", -1, 0},  // the first tick of a show
                      TRingCase{"IIIIIIIIII", 3, 4},
                      TRingCase{"IIIIIIIIII", 9, 0},   // wraps after the last
                      TRingCase{"IRRRRRRRRR", 5, 0},   // passes busy frames
                      TRingCase{"RRRRIRRRRR", -1, 4},  // after a tick without a frame
                      TRingCase{"RRRRRRRRRR", 4, -1},  // nothing idle, nothing reclaimable
                      TRingCase{"RRRRRRRRRR", -1, -1},
                      // nothing idle: the oldest waiting frame not sampled last
                      TRingCase{"RRSRRSRRRR", 5, 2},
                      // the frame sampled last is never taken back
                      TRingCase{"RRRRRSRRRR", 5, -1}));

TEST_F(RenderEngineFixture, ReclaimFreesEveryOtherWaitingFrameOldestFirst) {
  MakeEngine(5);
  TFakeMedia media(Qt::red, QRect(0, 0, 8, 8));
  Page.Media = {&media};
  for (int i = 0; i < 5; ++i) Tick();  // A B C D and the one sampled last, none rendered
  ASSERT_EQ(Queue->Queue.size(), 5u);

  Tick();  // the ring is full: A and C are reclaimed, A's frame is sampled anew

  EXPECT_EQ(Frame(0).SampleID.load(), 6);
  EXPECT_EQ(Frame(0).WorkState.load(), tcsSampled);
  EXPECT_EQ(Frame(1).WorkState.load(), tcsSampled);  // B
  EXPECT_EQ(Frame(2).WorkState.load(), tcsIdle);     // C
  EXPECT_EQ(Frame(3).WorkState.load(), tcsSampled);  // D
  EXPECT_EQ(Data().SampleIndex, 0);
  EXPECT_EQ(Queue->LockCount, 1);  // the threads were held back meanwhile
  EXPECT_EQ(Queue->UnlockCount, 1);
  EXPECT_EQ(Queue->Queue.size(), 4u);  // A's and C's requests were dropped
  EXPECT_EQ(Data().RenderObjectCount(), 4);

  Queue->RunAll();
  EXPECT_EQ(Queued(), (std::vector<std::int64_t>{2, 4, 5, 6}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(i).WorkState.load(), tcsIdle) << i;
}

TEST_F(RenderEngineFixture, FrameBeingRenderedIsNeverReclaimed) {
  MakeEngine(3);
  TFakeMedia media(Qt::red, QRect(0, 0, 8, 8));
  Page.Media = {&media};
  for (int i = 0; i < 3; ++i) Tick();
  // A render thread has claimed the oldest frame and is composing it.
  TRenderWork& first = *Queue->Queue.front();
  ASSERT_TRUE(Frame(0).ClaimRender(first.Generation));
  Queue->Taken = &first;

  Tick();

  EXPECT_EQ(Frame(0).WorkState.load(), tcsRendering);
  EXPECT_EQ(Frame(0).SampleID.load(), 1);
  EXPECT_EQ(Frame(1).SampleID.load(), 4);  // the reclaimed one, sampled again
  // The claimed frame can still finish: its slot is intact and leads the order.
  Frame(0).Render();
  EXPECT_EQ(Queued(), (std::vector<std::int64_t>{1}));
}

TEST_F(RenderEngineFixture, StaleRequestOfAReclaimedFrameDoesNothing) {
  MakeEngine(3);
  TFakeMedia media(Qt::red, QRect(0, 0, 8, 8));
  Page.Media = {&media};
  for (int i = 0; i < 3; ++i) Tick();
  // A thread took frame 1's request but has not claimed the frame yet.
  TRenderWork* stale = Queue->Queue.front().get();
  Queue->Taken = stale;

  Tick();  // reclaims frame 1 and samples it again as sample 4
  ASSERT_EQ(Frame(0).SampleID.load(), 4);
  ASSERT_EQ(Queue->Queue.front().get(), stale);  // still queued: it was taken

  Queue->Run(0);  // the late thread runs the old request
  EXPECT_EQ(Frame(0).WorkState.load(), tcsSampled);
  EXPECT_TRUE(Queued().empty());

  Queue->RunAll();
  EXPECT_EQ(Queued(), (std::vector<std::int64_t>{2, 3, 4}));
}

TEST_F(RenderEngineFixture, NoFrameReportsAndTheNextTickSearchesFromTheStart) {
  MakeEngine(2);
  TFakeMedia media(Qt::red, QRect(0, 0, 8, 8));
  Page.Media = {&media};
  Tick();
  Tick();
  for (auto& request : Queue->Queue)
    ASSERT_TRUE(request->VideoFrameObject.ClaimRender(request->Generation));

  Tick();
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0], QStringLiteral("TSampleSet.Sample 没有得到采样帧"));
  EXPECT_EQ(Data().SampleIndex, -1);

  Frame(1).Render();  // frame 2 finishes first
  Tick();
  EXPECT_EQ(Data().SampleIndex, 1);
  EXPECT_EQ(Frame(1).SampleID.load(), 3);
}

TEST_F(RenderEngineFixture, CounterAtItsLimitRenumbersTheRingInSampleOrder) {
  MakeEngine(3);
  TFakeMedia media(Qt::red, QRect(0, 0, 8, 8));
  Page.Media = {&media};
  Tick();
  Tick();
  Queue->RunAll();
  Frame(0).SampleID = std::numeric_limits<std::int64_t>::max() - 1;
  Frame(1).SampleID = std::numeric_limits<std::int64_t>::max();
  Data().SampleID = std::numeric_limits<std::int64_t>::max();

  Tick();
  EXPECT_EQ(Frame(0).SampleID.load(), 1);
  EXPECT_EQ(Frame(1).SampleID.load(), 2);
  EXPECT_EQ(Frame(2).SampleID.load(), 3);
}

TEST_F(RenderEngineFixture, FrameLastsAsLongAsTheIntervalBeforeIt) {
  MakeEngine(10);
  struct {
    std::int64_t Clock, Start, End;
  } const steps[] = {
      {1000000, 1000000, 1300000},  // the first frame lasts 30 ms
      {1330000, 1330000, 1660000}, {1700000, 1700000, 2070000},
      {0, 1700000, 2070000},  // clock not running: the frame keeps its times
      {1750000, 1750000, 1800000},
  };
  TVideoFrameObject& frame = Frame(0);
  for (const auto& step : steps) {
    Engine->SampleSet.GetFrameTime(frame, step.Clock);
    EXPECT_EQ(frame.FrameStartTime, step.Start) << step.Clock;
    EXPECT_EQ(frame.FrameEndTime, step.End) << step.Clock;
  }
}

TEST_F(RenderEngineFixture, TimesTravelWithTheFrameToTheOutputQueue) {
  MakeEngine(10);
  TFakeMedia media(Qt::red, QRect(0, 0, 8, 8));
  Page.Media = {&media};
  Tick(2000000);
  Tick(2300000);
  Queue->RunAll();
  std::lock_guard lock(Data().DrawBMPQueueLock());
  auto& queue = Data().DrawBMPListLocked();
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue.front()->FrameStartTime, 2000000);
  EXPECT_EQ(queue.front()->FrameEndTime, 2300000);
  EXPECT_EQ(queue.back()->FrameStartTime, 2300000);
  EXPECT_EQ(queue.back()->FrameEndTime, 2600000);
}

TEST_F(RenderEngineFixture, InvisibleMediaAreSkippedAndLeaveNoSnapshot) {
  MakeEngine(2);
  TFakeMedia board(Qt::white, QRect(0, 0, 64, 48));
  TFakeMedia a(Qt::red, QRect(0, 0, 8, 8));
  TFakeMedia b(Qt::blue, QRect(8, 0, 8, 8), kPicClass);
  Page.Media = {&board, &a, &b};
  Tick();
  ASSERT_EQ(Frame(0).FrameMediaCount(), 3);
  TVideoFrameMedia* boardSnapshot = board.LastSnapshot;
  Tick();
  Queue->RunAll();

  b.Visible = false;
  Tick();  // the first frame of the ring again
  EXPECT_EQ(Frame(0).FrameMediaCount(), 2);
  EXPECT_EQ(b.SampleCount, 2);
  EXPECT_EQ(a.ActiveCount, 3);
  EXPECT_EQ(board.LastSnapshot, boardSnapshot);  // reused while the class stays
}

TEST_F(RenderEngineFixture, SnapshotIsReplacedWhenTheClassAtItsPositionChanges) {
  MakeEngine(2);
  TFakeMedia a(Qt::red, QRect(0, 0, 8, 8));
  TFakeMedia b(Qt::blue, QRect(0, 0, 8, 8), kPicClass);
  TFakeMedia unknown(Qt::green, QRect(0, 0, 8, 8), "TVideoFrameMedia_NotRegistered");
  Page.Media = {&a};
  Tick();
  Tick();
  Queue->RunAll();
  Page.Media = {&b, &unknown};
  Tick();
  Queue->RunAll();
  ASSERT_EQ(Frame(0).FrameMediaCount(), 1);  // the unknown class has nothing to draw
  EXPECT_EQ(b.LastSnapshot->MediaFrameClassName, kPicClass);
  EXPECT_EQ(unknown.SampleCount, 0);
}

TEST_F(RenderEngineFixture, LockedViewIsSampledOnlyWhileAnotherViewIsShown) {
  MakeEngine(10);
  TFakeMedia pageMedia(Qt::red, QRect(0, 0, 8, 8));
  TFakeMedia viewMedia(Qt::blue, QRect(0, 0, 8, 8));
  viewMedia.Visible = false;  // the locked view's own order decides, not visibility
  Page.Media = {&pageMedia};
  TFakeView view;
  view.Media = {&viewMedia};
  view.Page = &Page;
  Engine->SetLockedPlayingViewItem(&view);

  Page.ShowingView = nullptr;  // the user browses another view
  Tick();
  EXPECT_EQ(viewMedia.SampleCount, 1);
  EXPECT_EQ(pageMedia.SampleCount, 0);
  EXPECT_EQ(view.LockCount, 1);

  Page.ShowingView = &view;  // the locked view is the one shown
  Tick();
  EXPECT_EQ(viewMedia.SampleCount, 1);
  EXPECT_EQ(pageMedia.SampleCount, 1);

  TFakePage other;
  Engine->SetCurrentPage(&other);  // ignored while a view is locked
  EXPECT_EQ(Engine->SampleSet.GetScenePage(), &Page);
  Engine->CancelLockView();
  Engine->SetCurrentPage(&other);
  EXPECT_EQ(Engine->SampleSet.GetScenePage(), &other);
}

TEST_F(RenderEngineFixture, PausedEngineSamplesNothingAndRepeatsTheLastTime) {
  MakeEngine(10, 1);
  TFakeMedia media(Qt::red, QRect(0, 0, 8, 8));
  Page.Media = {&media};
  int samplingEvents = 0;
  Engine->OnSamplingEvent = [&] { ++samplingEvents; };
  Now = 1000000;
  Engine->SampleSet.SampleTick();
  Now = 1300000;
  Engine->SampleSet.SampleTick();
  Queue->RunAll();
  Engine->DrawBMPSet.DrawTick();
  ASSERT_EQ(Sink.GetOutputs().size(), 1u);

  Engine->PauseVideo();
  Engine->SampleSet.SampleTick();
  Engine->DrawBMPSet.DrawTick();
  EXPECT_EQ(samplingEvents, 2);
  EXPECT_EQ(Queue->Queue.size(), 0u);
  EXPECT_EQ(Sink.GetOutputs().size(), 1u);
  ASSERT_EQ(Sink.GetTimes().size(), 1u);
  EXPECT_EQ(Sink.GetTimes()[0].Start, 1000000);
  EXPECT_EQ(Sink.GetTimes()[0].End, 1300000);

  Engine->RestoreVideo();
  Engine->DrawBMPSet.DrawTick();
  EXPECT_EQ(Sink.GetOutputs().size(), 2u);
}
