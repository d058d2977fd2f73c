#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "business/show/render/uRenderEngine.h"

class IVideoFrameSink;
class ISampledPage;
class TEvent;
class TLockedBitmap;
class TShowClock;
class TVideoRecordControl;

// The render side of one recording pipeline: the render engine, the frame
// surface it draws onto and the play-stop event that media workers wait on.
class TVideoDrawDC {
 public:
  TVideoDrawDC(IVideoFrameSink* aVideoRecordControl, const TShowClock* aClock,
               const TVideoFrameMediaRegistry& aRegistry, const TRenderEngine::TOptions& aOptions,
               std::shared_ptr<TEvent> aFrameEvent);
  TVideoDrawDC(const TVideoDrawDC&) = delete;
  TVideoDrawDC& operator=(const TVideoDrawDC&) = delete;
  ~TVideoDrawDC();

  // Sizes aVideoDC to the page's frame-surface rectangle (black) and starts
  // the engine on the page.
  void Start(ISampledPage* aScenePage, TLockedBitmap* aVideoDC);
  // Signals the play-stop event and tells the engine's threads to end.
  void SafeStop();
  bool IsSafeStopped();
  void SetCurrentPage(ISampledPage* aScenePage);
  // Hands every composed frame still waiting for output to aSink, in
  // order; returns how many. For a stop, once the engine's threads ended.
  int FlushComposedFrames(TVideoRecordControl& aSink);

  std::shared_ptr<TEvent> GetPlayStopEvent() const { return PlayStopEvent; }
  // Fires the show control's frame event.
  virtual void FrameStart();

  TRenderEngine& GetRenderEngine() { return *RenderEngine; }

  // Sizes the frame surface for a page; unset: the page's frame rectangle.
  std::function<void(ISampledPage*, TLockedBitmap*)> SizeVideoDC;

 private:
  void SetVideoDC(ISampledPage* aScenePage, TLockedBitmap* aVideoDC);

  std::shared_ptr<TEvent> PlayStopEvent;
  std::shared_ptr<TEvent> FFrameEvent;
  TLockedBitmap* VideoDC = nullptr;
  std::unique_ptr<TRenderEngine> RenderEngine;
};
