/*
 * Drives the render engine through RenderEngineFixture, as these tests use it. Tick asks for one
 * compose per sample, numbered 1, 2, 3. Queue runs those requests singly or all at once. Finished
 * frames enter the DrawBMP list in sample order, which Queued reads back. The tests check that
 * out-of-order or failing composes hold nothing back, that reused ring frames are cleared, that
 * queued frames keep their own pictures, and the order of layers, advertisement, cursor and logo.
 */
#include "RenderEngineFixture.h"

using namespace rendertest;

namespace {

struct TCompletionCase {
  std::vector<int> RunOrder;  // queue positions of the remaining requests, run one by one
  // Sample numbers in the output list after each step: a frame enters only once every earlier
  // sample is done or dropped.
  std::vector<std::vector<std::int64_t>> QueuedAfterEach;
};

}  // namespace

class OutOfOrderTest : public RenderEngineFixture,
                       public ::testing::WithParamInterface<TCompletionCase> {};

TEST_P(OutOfOrderTest, OutputQueueKeepsSampleOrderWhoeverFinishesFirst) {
  MakeEngine(10);
  TFakeMedia media(Qt::red, QRect(0, 0, 8, 8));
  Page.Media = {&media};
  for (int i = 0; i < 4; ++i) Tick();
  const TCompletionCase& c = GetParam();
  for (std::size_t step = 0; step < c.RunOrder.size(); ++step) {
    Queue->Run(c.RunOrder[step]);
    // For the second case: running sample 3 adds nothing, then 1 gives {1}, 4 leaves {1}, and 2
    // releases {1, 2, 3, 4}.
    EXPECT_EQ(Queued(), c.QueuedAfterEach[step]) << "step " << step;
  }
  // No render objects are left once every request has run.
  EXPECT_EQ(Data().RenderObjectCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfOrderTest,
    ::testing::Values(TCompletionCase{{0, 0, 0, 0}, {{1}, {1, 2}, {1, 2, 3}, {1, 2, 3, 4}}},
                      // 3 first, then 1, 4, 2 (positions shift as requests leave the queue)
                      TCompletionCase{{2, 0, 1, 0}, {{}, {1}, {1}, {1, 2, 3, 4}}},
                      TCompletionCase{{3, 2, 1, 0}, {{}, {}, {}, {1, 2, 3, 4}}}));

TEST_F(RenderEngineFixture, RenderThatRaisesFinishesItsSlotAndHoldsNothingBack) {
  MakeEngine(10);
  TFakeMedia media(Qt::red, QRect(0, 0, 8, 8));
  Page.Media = {&media};
  Tick();
  media.IsThrow = true;
  Tick();
  media.IsThrow = false;
  Tick();

  // Position 1 is the second request; its failure must still set the slot back to idle.
  Queue->Run(1);  // sample 2 raises
  EXPECT_EQ(Frame(1).WorkState.load(), tcsIdle);
  Queue->RunAll();
  // The failed sample 2 is dropped, and 3 goes out right after 1.
  EXPECT_EQ(Queued(), (std::vector<std::int64_t>{1, 3}));
  EXPECT_EQ(Data().RenderObjectCount(), 0);
}

TEST_F(RenderEngineFixture, ReusedRingFrameIsClearedBeforeComposing) {
  MakeEngine(2);
  TFakeMedia red(Qt::red, QRect(0, 0, 64, 48));
  // A medium of the blank class, so a frame that is not cleared would still show the red of the
  // last use.
  TFakeMedia blank(Qt::red, QRect(0, 0, 64, 48), kBlankClass);
  Page.Media = {&red};
  Tick();
  Tick();
  Queue->RunAll();
  Page.Media = {&blank};
  Tick();  // the first ring frame again, which holds a red picture
  Queue->RunAll();

  std::lock_guard lock(Data().DrawBMPQueueLock());
  auto& queue = Data().DrawBMPListLocked();
  ASSERT_EQ(queue.size(), 3u);
  EXPECT_EQ(queue.front()->VideoDCBMP.pixel(5, 5), qRgb(255, 0, 0));
  // The reused ring frame was cleared to black before composing.
  EXPECT_EQ(queue.back()->VideoDCBMP.pixel(5, 5), qRgb(0, 0, 0));
}

TEST_F(RenderEngineFixture, QueuedFrameKeepsItsPictureWhenItsRingFrameIsReused) {
  MakeEngine(2);
  TFakeMedia media(Qt::red, QRect(0, 0, 64, 48));
  Page.Media = {&media};
  Tick();
  Tick();
  Queue->RunAll();
  media.Color = Qt::blue;
  Tick();
  Queue->RunAll();
  std::lock_guard lock(Data().DrawBMPQueueLock());
  auto& queue = Data().DrawBMPListLocked();
  ASSERT_EQ(queue.size(), 3u);
  // The first queued frame keeps red although its ring frame has since been composed blue.
  EXPECT_EQ(queue.front()->VideoDCBMP.pixel(1, 1), qRgb(255, 0, 0));
  EXPECT_EQ(queue.back()->VideoDCBMP.pixel(1, 1), qRgb(0, 0, 255));
}

TEST_F(RenderEngineFixture, ASteadyShowComposesIntoTheSameBuffersOnceTheOutputLetsGo) {
  MakeEngine(2);
  TFakeMedia media(Qt::red, QRect(0, 0, 64, 48));
  Page.Media = {&media};
  for (int i = 0; i < 20; ++i) {
    Tick();
    Queue->RunAll();
    std::lock_guard lock(Data().DrawBMPQueueLock());
    // Emptying the list each tick lets the buffers go back to the pool.
    Data().DrawBMPListLocked().clear();  // handed on and encoded
  }
  // Twenty ticks over two ring frames allocate only two pictures.
  EXPECT_EQ(Data().CanvasPool.AllocatedCount(), 2) << "one picture for each ring frame";
}

TEST_F(RenderEngineFixture, FrameIsComposedInLayerOrderThenAdvertisementCursorAndLogo) {
  MakeEngine(10);
  QImage logo(6, 4, QImage::Format_RGB32);
  logo.fill(Qt::yellow);
  // A 6 × 4 yellow logo, switched on.
  Engine->SetLogo(logo, true);
  TFakeMedia board(Qt::white, QRect(0, 0, 64, 48));
  TFakeMedia top(Qt::red, QRect(0, 0, 20, 20));
  TFakeMedia ad(Qt::green, QRect(0, 40, 64, 8));     // the strip below the page
  TFakeMedia cursor(Qt::blue, QRect(10, 10, 2, 2));  // drawn over the media
  Page.Media = {&board, &top};
  Engine->SampleSet.ADMedia = &ad;
  Engine->SampleSet.CursorMedia = &cursor;
  Tick();
  ad.Visible = false;  // the advertisement is switched off
  cursor.Visible = false;
  Tick();
  Queue->RunAll();

  std::lock_guard lock(Data().DrawBMPQueueLock());
  auto& queue = Data().DrawBMPListLocked();
  ASSERT_EQ(queue.size(), 2u);
  const QImage& first = queue.front()->VideoDCBMP;
  ASSERT_EQ(first.size(), QSize(64, 48));
  // The later layer, top, covers board.
  EXPECT_EQ(first.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(first.pixel(30, 30), qRgb(255, 255, 255));
  EXPECT_EQ(first.pixel(30, 44), qRgb(0, 255, 0));
  // The cursor lies over the top layer.
  EXPECT_EQ(first.pixel(10, 10), qRgb(0, 0, 255));
  // The logo 10 pixels from the top-right corner: x 48..53, y 10..13.
  EXPECT_EQ(first.pixel(48, 10), qRgb(255, 255, 0));
  EXPECT_EQ(first.pixel(53, 13), qRgb(255, 255, 0));
  EXPECT_EQ(first.pixel(54, 10), qRgb(255, 255, 255));
  const QImage& second = queue.back()->VideoDCBMP;
  // With the advertisement and cursor hidden, their places show the page beneath.
  EXPECT_EQ(second.pixel(30, 44), qRgb(255, 255, 255));
  EXPECT_EQ(second.pixel(10, 10), qRgb(255, 0, 0));
}

TEST_F(RenderEngineFixture, FrameTakesTheSizeOfThePageFrameSurface) {
  MakeEngine(10);
  TFakeMedia media(Qt::red, QRect(0, 0, 8, 8));
  Page.Media = {&media};
  Page.Rect = QRect(0, 0, 32, 24);
  Tick();
  Page.Rect = QRect(10, 10, 40, 30);
  Tick();
  Queue->RunAll();
  std::lock_guard lock(Data().DrawBMPQueueLock());
  auto& queue = Data().DrawBMPListLocked();
  ASSERT_EQ(queue.size(), 2u);
  // The frame size comes from the page rectangle's size; its offset plays no part.
  EXPECT_EQ(queue.front()->VideoDCBMP.size(), QSize(32, 24));
  EXPECT_EQ(queue.back()->VideoDCBMP.size(), QSize(40, 30));
}
