/*
 * Tests TDrawBMPSet::DrawBMP as one output tick. Each tick takes the next frame from the DrawBMP
 * list and hands it to Sink with start and end times, or advances DrawBMPIndex through a gap in
 * the sample numbers. It also retunes the period DrawBMPCyc from the backlog. Output starts only
 * after a pre-roll. Frames the size of the frame surface are shared directly with the recorder and
 * the window, while other sizes go through the surface. TDrawBMPSpeed and FitInterpolationMode
 * turn the measured rate into an interpolation mode.
 */
#include "RenderEngineFixture.h"

using namespace rendertest;

namespace {

struct TGapCase {
  // The output index the tick starts from.
  std::int64_t DrawBMPIndex;
  std::int64_t FirstQueued;
  int SilentTicks;  // ticks without output before the first frame goes out
};

}  // namespace

class GapTest : public RenderEngineFixture, public ::testing::WithParamInterface<TGapCase> {};

TEST_P(GapTest, GapsCloseOneSampleNumberPerTick) {
  MakeEngine(10);
  const TGapCase& c = GetParam();
  TDrawBMPSet& output = Engine->DrawBMPSet;
  output.IsStartDrawingBMP = true;
  output.DrawBMPIndex = c.DrawBMPIndex;
  Enqueue({c.FirstQueued, c.FirstQueued + 1});
  for (int tick = 0; tick < c.SilentTicks; ++tick) {
    output.DrawBMP();
    // For long gaps only the first few ticks and the last are checked.
    if (tick > 3 && tick + 1 < c.SilentTicks) continue;  // long gaps: check the ends
    EXPECT_TRUE(Sink.GetOutputs().empty()) << "tick " << tick;
    EXPECT_EQ(output.DrawBMPIndex, c.DrawBMPIndex + tick + 1);
  }
  output.DrawBMP();
  ASSERT_EQ(Sink.GetOutputs().size(), 1u);
  // Times follow the fixture's frames: start is the sample number × 1000, end 500 later.
  EXPECT_EQ(Sink.GetOutputs()[0].Start, c.FirstQueued * 1000);
  EXPECT_EQ(Sink.GetOutputs()[0].End, c.FirstQueued * 1000 + 500);
  EXPECT_EQ(output.DrawBMPIndex, c.FirstQueued);
  EXPECT_EQ(Queued(), (std::vector<std::int64_t>{c.FirstQueued + 1}));
}

// Gaps smaller than 1000000 are closed one number per tick. A first frame, no gap, a sample at or
// below the index, a jump of 1000000 or a renumbering to a lower number goes out at once, and the
// index is set to that sample.
INSTANTIATE_TEST_SUITE_P(Cases, GapTest,
                         ::testing::Values(TGapCase{54, 57, 2},   // 54 → 55 → 56, then 57
                                           TGapCase{-1, 100, 0},  // the first output frame
                                           TGapCase{54, 55, 0},   // no gap
                                           TGapCase{54, 54, 0}, TGapCase{54, 53, 0},
                                           TGapCase{54, 54 + 999999, 999998},
                                           TGapCase{54, 54 + 1000000, 0},  // a restart
                                           TGapCase{1000010, 5, 0}));      // renumbered

TEST_F(RenderEngineFixture, OutputWaitsForAPreRollOfFiftySampleNumbers) {
  MakeEngine(10);
  TDrawBMPSet& output = Engine->DrawBMPSet;
  Enqueue({1});
  output.DrawBMP();
  // Output waits until the newest queued sample is at least 50 past the oldest.
  Enqueue({2, 3, 10, 50});  // 50 - 1 = 49: not yet
  output.DrawBMP();
  EXPECT_FALSE(output.IsStartDrawingBMP);
  EXPECT_TRUE(Sink.GetOutputs().empty());
  // The period stays at 30 until output starts.
  EXPECT_EQ(output.DrawBMPCyc.load(), 30);  // no period change before output starts

  Enqueue({51});
  output.DrawBMP();
  // 51 - 1 = 50 starts output on this tick.
  EXPECT_TRUE(output.IsStartDrawingBMP);
  ASSERT_EQ(Sink.GetOutputs().size(), 1u);
  // Once started, output goes on however short the queue gets.
  for (int i = 0; i < 5; ++i) output.DrawBMP();
  EXPECT_EQ(Sink.GetOutputs().size(), 3u);  // 2, 3, then the gap 3 → 10 is being closed
  EXPECT_TRUE(output.IsStartDrawingBMP);
}

TEST_F(RenderEngineFixture, SingleQueuedFrameNeverStartsOutput) {
  // A single frame can never span the pre-roll, so nothing starts.
  MakeEngine(10, 0);
  Enqueue({7});
  Engine->DrawBMPSet.DrawBMP();
  EXPECT_FALSE(Engine->DrawBMPSet.IsStartDrawingBMP);
  EXPECT_TRUE(Sink.GetOutputs().empty());
}

namespace {

struct TPeriodCase {
  int Cyc;
  // -1 leaves the queue empty.
  std::int64_t Backlog;  // last queued sample number minus the one just output
  int Expected;
};

}  // namespace

class PeriodTest : public RenderEngineFixture, public ::testing::WithParamInterface<TPeriodCase> {};

TEST_P(PeriodTest, PeriodFollowsTheBacklogWithinItsBounds) {
  MakeEngine(10);
  const TPeriodCase& c = GetParam();
  TDrawBMPSet& output = Engine->DrawBMPSet;
  output.IsStartDrawingBMP = true;
  output.DrawBMPCyc = c.Cyc;
  if (c.Backlog >= 0) Enqueue({100, 100 + c.Backlog});
  output.DrawBMP();
  EXPECT_EQ(output.DrawBMPCyc.load(), c.Expected);
}

// A backlog above 15 shortens the period by one, 7 to 15 keeps it, and 6 or less or an empty queue
// lengthens it. The result is clamped to 25..60.
INSTANTIATE_TEST_SUITE_P(Cases, PeriodTest,
                         ::testing::Values(TPeriodCase{30, 16, 29}, TPeriodCase{30, 15, 30},
                                           TPeriodCase{30, 7, 30}, TPeriodCase{30, 6, 31},
                                           TPeriodCase{26, 40, 25}, TPeriodCase{25, 40, 25},
                                           TPeriodCase{59, 1, 60}, TPeriodCase{60, 1, 60},
                                           TPeriodCase{30, -1, 31}));  // empty queue

TEST_F(RenderEngineFixture, LongBacklogOrDrainedQueueNeverLeavesTheBounds) {
  MakeEngine(10);
  TDrawBMPSet& output = Engine->DrawBMPSet;
  output.IsStartDrawingBMP = true;
  std::vector<std::int64_t> ids;
  for (int i = 1; i <= 100; ++i) ids.push_back(i);
  Enqueue(ids);
  int lowest = 1000, highest = 0;
  for (int tick = 0; tick < 200; ++tick) {
    output.DrawBMP();
    lowest = std::min(lowest, output.DrawBMPCyc.load());
    highest = std::max(highest, output.DrawBMPCyc.load());
  }
  // 100 frames over 200 ticks push the period down to its floor and, once drained, up to its
  // ceiling, and all 100 still go out.
  EXPECT_EQ(lowest, 25);
  EXPECT_EQ(highest, 60);
  EXPECT_EQ(Sink.GetOutputs().size(), 100u);
}

TEST_F(RenderEngineFixture, OutputHandsEachFrameOverWithItsOwnPicture) {
  MakeEngine(10, 1);
  Enqueue({1}, Qt::red);
  Enqueue({2}, Qt::blue);
  Engine->DrawBMPSet.DrawBMP();
  Engine->DrawBMPSet.DrawBMP();
  auto outputs = Sink.GetOutputs();
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[0].Pixel, qRgb(255, 0, 0));
  EXPECT_EQ(outputs[1].Pixel, qRgb(0, 0, 255));
  // The test ID is back to 0, and the current start time is 2000 for sample 2.
  EXPECT_EQ(Engine->DrawBMPSet.TestDrawBMPID.load(), 0);
  EXPECT_EQ(Engine->DrawBMPSet.CurrentFrameStartTime, 2000);
}

TEST_F(RenderEngineFixture, AFrameOfTheSurfacesSizeIsSharedWithRecorderAndWindowNotCopied) {
  MakeEngine(10, 1);
  std::vector<QImage> shown;
  Engine->OnFrameShown = [&shown](const QImage& Picture) { shown.push_back(Picture); };
  Enqueue({1, 2}, Qt::red);  // a lone frame never starts the output
  const QImage composed = [&] {
    std::lock_guard lock(Data().DrawBMPQueueLock());
    return Data().DrawBMPListLocked().front()->VideoDCBMP;
  }();
  Engine->DrawBMPSet.DrawBMP();
  auto outputs = Sink.GetOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  // Direct means the recorder got the composed picture itself; matching bits prove no copy was
  // made.
  EXPECT_TRUE(outputs[0].Direct);
  EXPECT_EQ(outputs[0].Picture.constBits(), composed.constBits()) << "shared, not copied";
  EXPECT_EQ(outputs[0].Pixel, qRgb(255, 0, 0));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].constBits(), composed.constBits()) << "the window shares it too";
  // Nothing reads the surface on this path, so nothing is drawn onto it.
  auto lock = Surface.Lock();
  // The surface stays black because the direct path skips drawing onto it.
  EXPECT_EQ(Surface.Image.pixel(1, 1), qRgb(0, 0, 0));
}

TEST_F(RenderEngineFixture, FramesOfAnotherSizeThanTheSurfaceAreCopiedWithinBounds) {
  MakeEngine(10, 1);
  {
    auto lock = Surface.Lock();
    Surface.Image = QImage(16, 8, QImage::Format_RGB32);
    Surface.Image.fill(Qt::black);
  }
  // Tells the engine the surface changed, so later frames are compared with 16 × 8.
  Engine->FrameSurfaceResized();
  std::vector<QImage> shown;
  Engine->OnFrameShown = [&shown](const QImage& Picture) { shown.push_back(Picture); };
  Enqueue({1, 2}, Qt::red);  // 64 x 48 onto 16 x 8
  Engine->DrawBMPSet.DrawBMP();
  {
    std::lock_guard lock(Data().DrawBMPQueueLock());
    auto& small = Data().DrawBMPListLocked().front()->VideoDCBMP;
    // The second queued frame is replaced by a 4 × 4 blue picture.
    small = QImage(4, 4, QImage::Format_RGB32);  // 4 x 4 onto 16 x 8
    small.fill(Qt::blue);
  }
  Engine->DrawBMPSet.DrawBMP();
  for (const auto& output : Sink.GetOutputs())
    EXPECT_FALSE(output.Direct) << "the recorder gets the surface, which is what was shown";
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].size(), QSize(4, 4)) << "the window gets the frame as composed";
  auto lock = Surface.Lock();
  EXPECT_EQ(Surface.Image.size(), QSize(16, 8));
  // The blue 4 × 4 frame covers the top-left corner, and the rest still shows the red drawn from
  // the first frame.
  EXPECT_EQ(Surface.Image.pixel(2, 2), qRgb(0, 0, 255));
  EXPECT_EQ(Surface.Image.pixel(10, 6), qRgb(255, 0, 0));
}

TEST_F(RenderEngineFixture, ASurfaceSizedAnewTakesFramesOfItsNewSizeDirectly) {
  MakeEngine(10, 1);
  {
    auto lock = Surface.Lock();
    Surface.Image = QImage(32, 24, QImage::Format_RGB32);
    Surface.Image.fill(Qt::black);
  }
  Engine->FrameSurfaceResized();
  Enqueue({1, 2}, Qt::red);  // composed for the old layout: 64 x 48
  Engine->DrawBMPSet.DrawBMP();
  {
    std::lock_guard lock(Data().DrawBMPQueueLock());
    auto& next = Data().DrawBMPListLocked().front()->VideoDCBMP;
    next = QImage(32, 24, QImage::Format_RGB32);
    next.fill(Qt::green);
  }
  Engine->DrawBMPSet.DrawBMP();
  const auto outputs = Sink.GetOutputs();
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_FALSE(outputs[0].Direct);
  // The frame composed at the old 64 × 48 size goes through the surface; the next, at the new 32 ×
  // 24 size, is shared directly.
  EXPECT_TRUE(outputs[1].Direct);
  EXPECT_EQ(outputs[1].Pixel, qRgb(0, 255, 0));
}

TEST(DrawBMPSpeedTest, RateIsMeasuredOverHalfSecondSpans) {
  TDrawBMPSpeed speed;
  // Times are in 100 ns units: one frame in the 0.5 s since time 0 gives 2 per second.
  speed.DrawBMP(5000000);  // the first span is measured from time 0
  EXPECT_EQ(speed.VDrawBMP.load(), 2);
  for (int i = 1; i <= 12; ++i) speed.DrawBMP(5000000 + i * 400000);  // 25 per second
  EXPECT_EQ(speed.VDrawBMP.load(), 2);                                // 4.8 s: not yet
  // The 13th frame reaches 0.52 s of span: 13 frames / 0.52 s = 25.
  speed.DrawBMP(5000000 + 13 * 400000);
  EXPECT_EQ(speed.VDrawBMP.load(), 25);
  for (int i = 1; i <= 9; ++i) speed.DrawBMP(10200000 + i * 500000);  // 20 per second
  EXPECT_EQ(speed.VDrawBMP.load(), 25);
  // Ten frames 0.05 s apart span 0.5 s: 10 / 0.5 = 20.
  speed.DrawBMP(10200000 + 10 * 500000);
  EXPECT_EQ(speed.VDrawBMP.load(), 20);
}

TEST(InterpolationModeTest, ModeFollowsTheOutputRate) {
  struct {
    std::int32_t Rate, Mode;
  } const cases[] = {{0, 5}, {19, 5}, {20, 6}, {25, 6}, {26, 7}, {60, 7}};
  for (const auto& c : cases)
    EXPECT_EQ(TRenderEngine::FitInterpolationMode(c.Rate), c.Mode) << c.Rate;
}

TEST_F(RenderEngineFixture, EngineReportsTheModeOfItsMeasuredRate) {
  MakeEngine(10, 1);
  TDrawBMPSet& output = Engine->DrawBMPSet;
  output.IsStartDrawingBMP = true;
  std::vector<std::int64_t> ids;
  for (int i = 1; i <= 40; ++i) ids.push_back(i);
  {
    std::lock_guard lock(Data().DrawBMPQueueLock());
    for (std::int64_t id : ids) {
      auto frame = std::make_unique<TDrawBMPObject>();
      frame->SampleID = id;
      // Frames 0.05 s apart make a measured rate of 20, which maps to mode 6.
      frame->FrameStartTime = 5000000 + id * 500000;  // 20 per second
      Data().DrawBMPListLocked().push_back(std::move(frame));
    }
  }
  for (int i = 0; i < 40; ++i) output.DrawBMP();
  EXPECT_EQ(Engine->GetVDrawBMP(), 20);
  EXPECT_EQ(Engine->GetFitInterpolationMode(), 6);
}
