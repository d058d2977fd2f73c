/*
 * Runs one show's pipeline: the clock, the recorder with its live output, and the render engine,
 * all wired from a const copy of the context. Start launches the recorder, then the mark, ad
 * strip, render engine, sound listener and pages. SafeStop halts the sources without waiting and
 * hands the rest to a finishing thread. That thread waits for the render threads with a deadline,
 * flushes their queued frames into the recorder and stops it. IsSafeStopped reports true once that
 * work is done.
 */
#include "business/show/uShowControl.h"

#include <chrono>

#include "common/components/sound/uACSSoundSpectrum.h"
#include "common/components/threads/uEvent.h"
#include "common/params/uSystemParameter.h"
#include "entity/designed/uISampledPage.h"
#include "entity/programme/innermedia/uInnerMedia.h"
#include "entity/programme/uIScenePage.h"

namespace {
constexpr auto kEngineStopPoll = std::chrono::milliseconds(10);
}  // namespace

// Members are built in declaration order, so Clock exists before the recorder that takes it.
// SystemParameter and FrameMediaRegistry are dereferenced here and must not be null.
TShowControl::TShowControl(const TShowContext& aContext)
    : Context(aContext),
      VideoRecordControl(*aContext.SystemParameter, Clock),
      VideoRecordSink(VideoRecordControl),
      VideoDrawDC(&VideoRecordSink, &Clock, *aContext.FrameMediaRegistry, aContext.EngineOptions,
                  aContext.FrameEvent) {
  VideoRecordControl.SetSoundEnabled(aContext.SoundEnabled);
  VideoRecordControl.OnRecordingEnded = aContext.RecordingEnded;
  VideoDrawDC.GetRenderEngine().OnReportError = aContext.ReportError;
  VideoDrawDC.GetRenderEngine().SampleSet.CursorMedia = aContext.CursorMedia;
  VideoDrawDC.GetRenderEngine().SampleSet.ADMedia =
      aContext.InnerMedia ? &aContext.InnerMedia->InnerMedia_AD : nullptr;
  VideoDrawDC.GetRenderEngine().OnFrameShown = aContext.ShowFrame;
  VideoDrawDC.SizeVideoDC = aContext.SizeVideoDC;
}

// A stop request makes Finish break out of its wait as a timeout, yet it still flushes and stops
// the recorder. SafeStop on the draw DC then also covers a pipeline that was never stopped.
TShowControl::~TShowControl() {
  if (FFinisher.joinable()) {
    FFinisher.request_stop();
    FFinisher.join();
  }
  VideoDrawDC.SafeStop();
}

TAvResult TShowControl::Start() {
  // FStarted is never cleared, so a pipeline can start at most once; any later Start fails with a
  // message.
  if (FStarted) return TAvResult::Failure(QStringLiteral("正在录制视频!"));
  ISampledPage* page = Context.CurrentSampledPage ? Context.CurrentSampledPage() : nullptr;
  if (!page) return TAvResult::Failure(QStringLiteral("没有可以录制的页面!"));
  VideoRecordControl.SetPort(Context.PublishPort ? Context.PublishPort() : 0);
  VideoRecordControl.SetPushUrl(Context.PushUrl ? Context.PushUrl() : QString());
  // The recorder goes first: when it cannot start (no encoder, a file that
  // cannot be written, a port in use) nothing else has started yet.
  if (TAvResult r = VideoRecordControl.Play(); !r) return r;
  // Set only after the recorder has started, so Finish flushes frames only into a recording that
  // actually began.
  FStarted = true;
  // The account may have turned the mark off since the last show.
  VideoDrawDC.GetRenderEngine().SetLogo(Context.Logo, Context.SystemParameter->IsNeedShowLogo);
  if (Context.InnerMedia) Context.InnerMedia->Play(*Context.SystemParameter);
  VideoDrawDC.Start(page, &Context.SystemParameter->VideoDC);
  // Without a sound input the spectrum and the meters stay at 0.
  if (Context.SoundSpectrum) Context.SoundSpectrum->StartRecord();
  // The pages play last, after every consumer of their frames and sound is running.
  if (Context.ScenePage) Context.ScenePage->Play();
  return TAvResult::Success();
}

void TShowControl::Pause() {
  if (!Context.ScenePage) return;
  if (Context.InnerMedia) Context.InnerMedia->Pause();
  Context.ScenePage->LockPlay();
  Context.ScenePage->Pause();
}

void TShowControl::RePlay() {
  if (!Context.ScenePage) return;
  if (Context.InnerMedia) Context.InnerMedia->Play(*Context.SystemParameter);
  Context.ScenePage->CancelLockPlay();
  Context.ScenePage->Play();
}

void TShowControl::SafeStop() {
  // A joinable finisher means a stop is already under way, so a second SafeStop returns without
  // stopping anything twice.
  if (FFinisher.joinable()) return;
  // The recording ends now, though its last frames are encoded later.
  VideoRecordControl.EndSound();
  if (Context.InnerMedia) Context.InnerMedia->Stop();
  if (Context.ScenePage) Context.ScenePage->Stop();
  if (Context.SoundSpectrum) Context.SoundSpectrum->SafeStop();
  VideoDrawDC.SafeStop();
  // The finisher captures this; the destructor joins it before any member it touches goes away.
  FFinisher = std::jthread([this](std::stop_token stop) { Finish(stop); });
}

void TShowControl::Finish(std::stop_token aStop) {
  // With the default limit of 5000 ms and a 10 ms poll, the render threads get about 500 checks
  // before the wait is given up and recorded as a timeout.
  const auto deadline = std::chrono::steady_clock::now() + Context.EngineStopLimit;
  while (!VideoDrawDC.IsSafeStopped()) {
    if (aStop.stop_requested() || std::chrono::steady_clock::now() >= deadline) {
      FEngineStopTimedOut = true;
      break;
    }
    std::this_thread::sleep_for(kEngineStopPoll);
  }
  // The output thread has ended (or is given up on): what it had not yet
  // handed over still belongs in the file.
  if (FStarted) FFlushedFrames = VideoDrawDC.FlushComposedFrames(VideoRecordControl);
  VideoRecordControl.Stop();
  // Set after Stop returns, so IsSafeStopped cannot report true while the file is still being
  // finished.
  FFinished = true;
}

bool TShowControl::IsSafeStopped() {
  return FFinished.load() && VideoDrawDC.IsSafeStopped();
}

std::shared_ptr<TEvent> TShowControl::GetPlayStopEvent() {
  return VideoDrawDC.GetPlayStopEvent();
}

int TShowControl::GetConnectedClients() const {
  return VideoRecordControl.GetConnectedClients();
}

QString TShowControl::PushStatusText() const {
  const TRtmpPublisher::TStatus status = VideoRecordControl.PushStatus();
  // An idle publisher gives empty text, so callers show no push status when nothing is pushed.
  if (status.State == TRtmpPublisher::TState::Idle) return {};
  return TRtmpPublisher::StatusText(status);
}

TCriticalSection_& TShowControl::GetSampleCriticalSection() {
  return VideoDrawDC.GetRenderEngine().GetSampleCriticalSection();
}

void TShowControl::PauseVideo() {
  VideoDrawDC.GetRenderEngine().PauseVideo();
}

void TShowControl::RestoreVideo() {
  VideoDrawDC.GetRenderEngine().RestoreVideo();
}

void TShowControl::SetLockedPlayingViewItem(ISampledView* aView) {
  VideoDrawDC.GetRenderEngine().SetLockedPlayingViewItem(aView);
}

void TShowControl::CancelLockView() {
  VideoDrawDC.GetRenderEngine().CancelLockView();
}

void TShowControl::SetCurrentPage(ISampledPage* aPage) {
  VideoDrawDC.SetCurrentPage(aPage);
}
