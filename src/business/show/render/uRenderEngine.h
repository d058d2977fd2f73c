#pragma once

#include <QImage>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "business/show/render/uDrawBMPSet.h"
#include "business/show/render/uIRenderWorkQueue.h"
#include "business/show/render/uRenderData.h"
#include "business/show/render/uSampleSet.h"
#include "common/components/threads/uCriticalSection.h"
#include "entity/designed/uVideoFrameMedia.h"

class IVideoFrameSink;
class ISampledPage;
class ISampledView;
class TLockedBitmap;
class TRenderSet;
class TShowClock;

// The render engine of one recording pipeline: a sampling thread fills a ring
// of frames with snapshots of the page, stamped by the show's clock, a pool
// of render threads composes them, and an output thread hands them in
// sample order to the recorder.
//
// Every stage is reachable as plain calls (SampleSet.Sample, the frames'
// Render through the render queue, DrawBMPSet.DrawBMP) so that a test can
// drive exact sequences. With threads (the default) Start runs the three
// stages on their own threads.
class TRenderEngine {
 public:
  // GDI+-compatible interpolation modes that media use to stretch pictures.
  enum TInterpolationMode : std::int32_t {
    imNearestNeighbor = 5,
    imHighQualityBilinear = 6,
    imHighQualityBicubic = 7
  };

  struct TOptions {
    int SampleCyc = 30;
    int DrawBMPCyc = 30;
    int FrameCount = 10;
    int RenderThreadCount = 6;
    int DrawBMPBaseLvelCount = 50;
    // Without threads the stages run only when called; a render queue must
    // then be given.
    bool UseThreads = true;
  };

  // aClock: the show's clock the sampler reads (nullptr: frames keep their
  // times). aRenderWorkQueue replaces the render pool (tests); nullptr
  // makes the pool.
  TRenderEngine(IVideoFrameSink* aVideoRecordControl, const TShowClock* aClock,
                const TVideoFrameMediaRegistry& aRegistry, TOptions aOptions,
                std::unique_ptr<IRenderWorkQueue> aRenderWorkQueue = nullptr);
  TRenderEngine(IVideoFrameSink* aVideoRecordControl, const TShowClock* aClock,
                const TVideoFrameMediaRegistry& aRegistry);
  TRenderEngine(const TRenderEngine&) = delete;
  TRenderEngine& operator=(const TRenderEngine&) = delete;
  // Ends and joins the output and sampling threads, then the render pool.
  ~TRenderEngine();

  // The logo drawn 10 pixels from the top-right corner of every frame; set
  // before Start.
  void SetLogo(const QImage& aLogoPic, bool aIsNeedShowLogo);

  // Starts sampling aScenePage and output for aVideoDC (the frame surface).
  void Start(ISampledPage* aScenePage, TLockedBitmap* aVideoDC);
  // The frame surface has been sized anew (a page of another layout).
  void FrameSurfaceResized() { DrawBMPSet.SurfaceResized(); }
  // Tells every thread to end; does not wait.
  void SafeStop();
  bool IsSafeStopped();

  void SetCurrentPage(ISampledPage* aScenePage) { SampleSet.SetCurrentPage(aScenePage); }
  void SetLockedPlayingViewItem(ISampledView* aView) { SampleSet.SetLockedPlayingViewItem(aView); }
  void CancelLockView() { SampleSet.CancelLockView(); }
  TCriticalSection_& GetSampleCriticalSection() { return SampleSet.csSample; }

  void PauseVideo() { FIsPauseVideo = true; }
  void RestoreVideo() { FIsPauseVideo = false; }
  bool IsPauseVideo() const { return FIsPauseVideo.load(); }

  // The measured output rate, frames per second.
  std::int32_t GetVDrawBMP() const { return DrawBMPSet.DrawBMPSpeed.VDrawBMP.load(); }
  std::int32_t GetFitInterpolationMode() const;
  static std::int32_t FitInterpolationMode(std::int32_t VDrawBMP);

  TRenderData& GetRenderData() { return RenderData; }
  IRenderWorkQueue& GetRenderWorkQueue() { return *FRenderWorkQueue; }
  // Errors of the worker stages; a worker never shows a message box, so the
  // pipeline forwards them to the program's reporter. Set before Start.
  void ReportError(const QString& Message);
  std::function<void(const QString&)> OnReportError;
  // Called at every sampling tick, on the sampling thread. Set before Start.
  std::function<void()> OnSamplingEvent;
  // For a window that shows the show: called on the output thread with the
  // composed picture of every frame handed on. The picture is shared with
  // the recorder, not copied; keeping it keeps one pooled buffer out, and
  // painting into it would copy it first. Set before Start.
  std::function<void(const QImage&)> OnFrameShown;

  const TOptions Options;
  IVideoFrameSink* const VideoRecordControl;
  const TShowClock* const Clock;

 private:
  std::atomic<bool> FIsPauseVideo{false};
  TRenderSet* FRenderSet = nullptr;  // the pool behind FRenderWorkQueue, when it is one
  std::unique_ptr<IRenderWorkQueue> FRenderWorkQueue;

 public:
  // Declared after the queue so that they go first: the threads stop before
  // the pool, and the pool before the frames it renders.
  TRenderData RenderData;
  TSampleSet SampleSet;
  TDrawBMPSet DrawBMPSet;
};
