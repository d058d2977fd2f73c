#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "RenderFakes.h"
#include "business/show/render/uRenderEngine.h"
#include "business/show/uShowClock.h"

using namespace rendertest;
using namespace std::chrono_literals;

namespace {

template <class TPredicate>
bool WaitFor(TPredicate aPredicate, std::chrono::milliseconds aLimit) {
  const auto deadline = std::chrono::steady_clock::now() + aLimit;
  while (!aPredicate()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

class RenderSoakTest : public ::testing::Test {
 protected:
  RenderSoakTest() {
    // The show's clock runs in real time from the fixture's creation, as it
    // runs from the recorder's start in a show.
    Clock.Start();
    RegisterTestSnapshots(Registry);
    Surface.Image = QImage(Page.Rect.size(), QImage::Format_RGB32);
    Surface.Image.fill(Qt::black);
    // The whiteboard paints the whole frame at once; the others take their time.
    Board.NextDelay = [] { return 0ms; };
    for (auto* media : {&A, &B, &C})
      media->NextDelay = [this] { return std::chrono::milliseconds(Delay(Random)); };
    Page.Media = {&Board, &A, &B, &C};
    View.Media = {&Board, &C};
    View.Page = &Page;
  }

  TVideoFrameMediaRegistry Registry;
  TLockedBitmap Surface;
  TShowClock Clock;
  TFakeSink Sink{&Surface};
  TFakePage Page;
  TFakeView View;
  TFakeMedia Board{Qt::white, QRect(0, 0, 64, 48)};
  TFakeMedia A{Qt::red, QRect(4, 4, 20, 20)};
  TFakeMedia B{Qt::green, QRect(30, 4, 20, 20)};
  TFakeMedia C{Qt::blue, QRect(10, 30, 40, 10), kPicClass};
  std::mt19937 Random{20261213};  // sampling thread only
  std::uniform_int_distribution<int> Delay{0, 40};
};

}  // namespace

TEST_F(RenderSoakTest, SlowRandomRenderersStillGiveAnOrderedStream) {
  auto engine = std::make_unique<TRenderEngine>(&Sink, &Clock, Registry);
  std::atomic<int> samplingEvents{0};
  engine->OnSamplingEvent = [&] { ++samplingEvents; };
  engine->Start(&Page, &Surface);

  // The main thread meanwhile does what users do during a show.
  const auto until = std::chrono::steady_clock::now() + 2500ms;
  for (int round = 0; std::chrono::steady_clock::now() < until; ++round) {
    std::this_thread::sleep_for(30ms);
    switch (round % 6) {
      case 0: {
        auto lock = Page.LockDesignedObjectList();
        B.Visible = !B.Visible;
        break;
      }
      case 1:
        engine->SetLockedPlayingViewItem(&View);
        break;
      case 2:
        engine->CancelLockView();
        break;
      case 3:
        if (round % 24 == 3) engine->PauseVideo();
        break;
      case 4:
        engine->RestoreVideo();
        break;
      case 5: {
        std::lock_guard lock(engine->GetSampleCriticalSection());
        engine->SetCurrentPage(&Page);
        break;
      }
    }
  }
  engine->RestoreVideo();
  EXPECT_TRUE(WaitFor([&] { return Sink.GetOutputs().size() >= 10; }, 20000ms));
  (void)engine->GetFitInterpolationMode();

  engine->SafeStop();
  EXPECT_TRUE(WaitFor([&] { return engine->IsSafeStopped(); }, 10000ms));
  engine.reset();

  const auto outputs = Sink.GetOutputs();
  ASSERT_FALSE(outputs.empty());
  EXPECT_GT(samplingEvents.load(), 20);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    EXPECT_LT(outputs[i].Start, outputs[i].End) << i;
    if (i > 0) {
      EXPECT_LT(outputs[i - 1].Start, outputs[i].Start) << i;
    }
    // Every frame was composed from its own snapshots: the whiteboard shows.
    EXPECT_EQ(outputs[i].Pixel, qRgb(255, 255, 255)) << i;
  }
}

TEST_F(RenderSoakTest, EngineDestroyedMidShowStopsItsThreadsCleanly) {
  // Under the sanitizers this shows that no thread outlives the frames,
  // the pool or the engine it works for.
  for (int run = 0; run < 3; ++run) {
    std::atomic<int> samplingEvents{0};
    {
      TRenderEngine engine(&Sink, &Clock, Registry);
      engine.OnSamplingEvent = [&] { ++samplingEvents; };
      engine.Start(&Page, &Surface);
      EXPECT_TRUE(WaitFor([&] { return samplingEvents.load() > 3 * run; }, 5000ms));
    }
    const int afterDestruction = samplingEvents.load();
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(samplingEvents.load(), afterDestruction);
  }
}
