/*
 * Builds one TRenderEngine per test on demand through MakeEngine, with threads off so render
 * requests collect in a TManualQueue that the test runs by hand. Data, Frame, Tick, Queued and
 * Enqueue all reach through Engine, so every test calls MakeEngine before them. The registry,
 * clock, sink, surface and page are members whose addresses the engine is handed.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderFakes.h"
#include "business/show/render/uRenderEngine.h"
#include "business/show/uShowClock.h"

namespace rendertest {

// An engine without threads over a hand-driven render queue, a fake page,
// a fake recorder and a show clock that reads Now.
class RenderEngineFixture : public ::testing::Test {
 protected:
  // Starting the clock here, while Now is still 0, makes the clock's readings follow Now directly:
  // setting Now to 700000 later reads as 700000.
  RenderEngineFixture() { ShowClock.Start(); }

  void MakeEngine(int FrameCount = 10, int BaseLevel = 50) {
    RegisterTestSnapshots(Registry);
    TRenderEngine::TOptions options;
    options.FrameCount = FrameCount;
    options.DrawBMPBaseLvelCount = BaseLevel;
    options.UseThreads = false;
    auto queue = std::make_unique<TManualQueue>();
    // The raw pointer is taken before the queue's ownership moves into the engine; it stays usable
    // as long as Engine lives.
    Queue = queue.get();
    Engine =
        std::make_unique<TRenderEngine>(&Sink, &ShowClock, Registry, options, std::move(queue));
    Engine->OnReportError = [this](const QString& e) { Errors.push_back(e); };
    Surface.Image = QImage(Page.Rect.size(), QImage::Format_RGB32);
    Surface.Image.fill(Qt::black);
    Engine->Start(&Page, &Surface);
  }

  TRenderData& Data() { return Engine->GetRenderData(); }
  TVideoFrameObject& Frame(int Index) { return Data().Frame(Index); }
  void Tick(std::int64_t Clock = 0) { Engine->SampleSet.Sample(Clock); }

  // Sample numbers in the output queue, oldest first.
  std::vector<std::int64_t> Queued() {
    std::vector<std::int64_t> ids;
    std::lock_guard lock(Data().DrawBMPQueueLock());
    for (auto& frame : Data().DrawBMPListLocked()) ids.push_back(frame->SampleID);
    return ids;
  }
  // Puts composed frames with these sample numbers straight into the output
  // queue.
  void Enqueue(std::vector<std::int64_t> Ids, QColor Color = Qt::green) {
    std::lock_guard lock(Data().DrawBMPQueueLock());
    for (std::int64_t id : Ids) {
      auto frame = std::make_unique<TDrawBMPObject>();
      frame->SampleID = id;
      // Times are derived from the id: id 3 gives a frame from 3000 to 3500.
      frame->FrameStartTime = id * 1000;
      frame->FrameEndTime = id * 1000 + 500;
      frame->VideoDCBMP = QImage(Page.Rect.size(), QImage::Format_RGB32);
      frame->VideoDCBMP.fill(Color);
      Data().DrawBMPListLocked().push_back(std::move(frame));
    }
  }

  TVideoFrameMediaRegistry Registry;
  std::atomic<std::int64_t> Now{0};
  TShowClock ShowClock{[this] { return Now.load(); }};
  TFakeSink Sink{&Surface};
  TLockedBitmap Surface;
  TFakePage Page;
  TManualQueue* Queue = nullptr;
  std::vector<QString> Errors;
  // Declared last, so it is destroyed first, while the fakes it was given still exist.
  std::unique_ptr<TRenderEngine> Engine;
};

}  // namespace rendertest
