/*
 * Wraps one TRenderEngine with the events and the frame surface around it. The constructor creates
 * the play-stop event and the engine, and routes the engine's sampling callback to FrameStart,
 * which signals the shared frame event. Start resets the play-stop event, remembers and sizes the
 * surface, then starts the engine. SetCurrentPage resizes that remembered surface before the
 * engine switches pages. FlushComposedFrames drains the frames the engine queued in its render
 * data.
 */
#include "business/show/uVideoDrawDC.h"

#include <mutex>

#include "business/show/live/uVideoRecordControl.h"
#include "common/components/drawing/uLockedBitmap.h"
#include "common/components/threads/uEvent.h"
#include "entity/designed/uISampledPage.h"

TVideoDrawDC::TVideoDrawDC(IVideoFrameSink* aVideoRecordControl, const TShowClock* aClock,
                           const TVideoFrameMediaRegistry& aRegistry,
                           const TRenderEngine::TOptions& aOptions,
                           std::shared_ptr<TEvent> aFrameEvent)
    : PlayStopEvent(std::make_shared<TEvent>(true, false)),
      FFrameEvent(std::move(aFrameEvent)),
      RenderEngine(
          std::make_unique<TRenderEngine>(aVideoRecordControl, aClock, aRegistry, aOptions)) {
  // The callback captures this; the destructor resets the engine explicitly, so the callback
  // cannot outlive the object.
  RenderEngine->OnSamplingEvent = [this] { FrameStart(); };
}

TVideoDrawDC::~TVideoDrawDC() {
  // The stop event is set before the engine is destroyed, so workers waiting on it are released
  // during teardown.
  PlayStopEvent->SetEvent();
  RenderEngine.reset();
}

void TVideoDrawDC::FrameStart() {
  if (FFrameEvent) FFrameEvent->SetEvent();
}

void TVideoDrawDC::SetVideoDC(ISampledPage* aScenePage, TLockedBitmap* aVideoDC) {
  // A null page or surface sizes nothing; this also covers SetCurrentPage before Start, while
  // VideoDC is still null.
  if (!aScenePage || !aVideoDC) return;
  // A SizeVideoDC callback replaces the default sizing entirely.
  if (SizeVideoDC) {
    SizeVideoDC(aScenePage, aVideoDC);
    return;
  }
  QRect rect;
  {
    // The object list stays locked only while the rectangle is read, so it is released before the
    // surface lock is taken.
    auto list = aScenePage->LockDesignedObjectList();
    rect = aScenePage->GetVideoDCRect();
  }
  auto canvas = aVideoDC->Lock();
  // Absolute extents are used: a rectangle 640 wide and -360 high still gives a 640x360 black
  // surface.
  aVideoDC->Image = QImage(std::abs(rect.width()), std::abs(rect.height()), QImage::Format_RGB32);
  aVideoDC->Image.fill(Qt::black);
}

void TVideoDrawDC::Start(ISampledPage* aScenePage, TLockedBitmap* aVideoDC) {
  // Reset first, so an event left set by an earlier SafeStop does not end the new run at once.
  PlayStopEvent->ResetEvent();
  VideoDC = aVideoDC;
  SetVideoDC(aScenePage, aVideoDC);
  RenderEngine->Start(aScenePage, aVideoDC);
}

void TVideoDrawDC::SafeStop() {
  PlayStopEvent->SetEvent();
  RenderEngine->SafeStop();
}

bool TVideoDrawDC::IsSafeStopped() {
  return RenderEngine->IsSafeStopped();
}

void TVideoDrawDC::SetCurrentPage(ISampledPage* aScenePage) {
  SetVideoDC(aScenePage, VideoDC);
  // The surface is resized and the engine told of it before the page switch.
  RenderEngine->FrameSurfaceResized();
  RenderEngine->SetCurrentPage(aScenePage);
}

int TVideoDrawDC::FlushComposedFrames(TVideoRecordControl& aSink) {
  TRenderData& data = RenderEngine->GetRenderData();
  // The queue lock is held for the whole drain, so no frame is added between the hand-over and the
  // clear.
  std::lock_guard lock(data.DrawBMPQueueLock());
  auto& queue = data.DrawBMPListLocked();
  int count = 0;
  for (auto& frame : queue) {
    aSink.HandOverFrame(frame->VideoDCBMP, frame->FrameStartTime);
    ++count;
  }
  queue.clear();
  return count;
}
