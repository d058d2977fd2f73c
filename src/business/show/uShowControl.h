#pragma once

#include <atomic>
#include <memory>
#include <stop_token>
#include <thread>

#include "business/show/live/uVideoRecordControl.h"
#include "business/show/render/uVideoRecordControlSink.h"
#include "business/show/uIShowPipeline.h"
#include "business/show/uShowClock.h"
#include "business/show/uShowContext.h"
#include "business/show/uVideoDrawDC.h"

// One recording pipeline: the show's clock, the recorder (with the live
// server) and the render engine that feeds it. Built fresh for every show and thrown away
// after its stop, so every show starts with new threads, a new frame ring
// and a new file.
//
// A stop never blocks its caller: SafeStop stops the page and tells the
// render threads to end, and a finishing thread then waits for them (at
// most EngineStopLimit), hands the recorder every composed frame still
// queued, and finishes the file.
class TShowControl : public IShowPipeline {
 public:
  explicit TShowControl(const TShowContext& aContext);
  TShowControl(const TShowControl&) = delete;
  TShowControl& operator=(const TShowControl&) = delete;
  ~TShowControl() override;

  TAvResult Start() override;
  bool SoundUnavailable() const override { return VideoRecordControl.SoundUnavailable(); }
  void SetSoundEnabled(bool Enabled) override { VideoRecordControl.SetSoundEnabled(Enabled); }
  void Pause() override;
  void RePlay() override;
  void SafeStop() override;
  bool IsSafeStopped() override;

  std::shared_ptr<TEvent> GetPlayStopEvent() override;
  int GetConnectedClients() const override;
  QString PushStatusText() const override;
  TCriticalSection_& GetSampleCriticalSection() override;
  void PauseVideo() override;
  void RestoreVideo() override;
  void SetLockedPlayingViewItem(ISampledView* aView) override;
  void CancelLockView() override;
  void SetCurrentPage(ISampledPage* aPage) override;

  // Frames handed to the recorder at the stop, after the output thread had
  // ended.
  int FlushedFrames() const { return FFlushedFrames.load(); }
  // Sample numbers the sampler gave out; read after the stop.
  std::int64_t SamplesTaken() { return VideoDrawDC.GetRenderEngine().GetRenderData().SampleID; }
  // True when the render threads did not end within EngineStopLimit.
  bool EngineStopTimedOut() const { return FEngineStopTimedOut.load(); }

  const TShowContext Context;
  // Started by the recorder once it can take frames; read by the sampler
  // and the recorder.
  TShowClock Clock;
  TVideoRecordControl VideoRecordControl;
  TVideoRecordControlSink VideoRecordSink;
  TVideoDrawDC VideoDrawDC;

 private:
  void Finish(std::stop_token aStop);

  std::atomic<bool> FStarted{false};
  std::atomic<bool> FFinished{false};
  std::atomic<bool> FEngineStopTimedOut{false};
  std::atomic<int> FFlushedFrames{0};
  // Last member: joined first, while everything it uses still exists.
  std::jthread FFinisher;
};
