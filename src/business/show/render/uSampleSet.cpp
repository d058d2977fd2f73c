/*
 * Implements one sampling tick and the timed thread that repeats it. Sample holds csSample and the
 * page's object list lock. It takes a free frame from the render data, fills it with snapshots and
 * stamps it. It then reserves the frame's output slot and queues a render request bound to a fresh
 * generation. Page and view changes take the same lock, so none lands in the middle of a tick.
 */
#include "uSampleSet.h"

#include <cstdlib>
#include <exception>
#include <mutex>

#include "business/show/render/uRenderData.h"
#include "business/show/render/uRenderEngine.h"
#include "business/show/render/uRenderWork.h"
#include "business/show/render/uSampleWork.h"
#include "business/show/uShowClock.h"
#include "common/components/threads/uTimeThread.h"
#include "entity/designed/uISampledMedia.h"
#include "entity/designed/uISampledPage.h"

namespace {
constexpr std::int64_t kFirstFrameDuration = 300000;  // 30 ms in 100 ns
}

TSampleSet::TSampleSet(TRenderEngine& aRenderEngine) : RenderEngine(aRenderEngine) {}

TSampleSet::~TSampleSet() = default;

void TSampleSet::Start(ISampledPage* aScenePage, int aSampleCyc) {
  {
    std::lock_guard lock(csSample);
    // A locked view keeps the page it set; Start then only resets the clock.
    if (!LockedPlayingViewItem) ScenePage = aScenePage;
    CurrentFrameStartTime = 0;
  }
  // A second Start keeps the running thread, and a cycle of 0 leaves sampling to direct calls.
  if (aSampleCyc <= 0 || TimeThread) return;
  TimeThread = std::make_unique<TTimeThread>(this, aSampleCyc);
  TimeThread->SetThread(std::make_unique<TSampleWork>(*this));
  TimeThread->StartThread();
}

void TSampleSet::FinishThread() {
  if (!TimeThread) return;
  TimeThread->Terminate();
  TimeThread.reset();
}

void TSampleSet::SafeStop() {
  if (TimeThread) TimeThread->Terminate();
}

bool TSampleSet::IsSafeStopped() const {
  return !TimeThread || TimeThread->IsFinished();
}

void TSampleSet::SetCurrentPage(ISampledPage* aScenePage) {
  std::lock_guard lock(csSample);
  if (LockedPlayingViewItem) return;
  ScenePage = aScenePage;
}

void TSampleSet::SetLockedPlayingViewItem(ISampledView* aView) {
  std::lock_guard lock(csSample);
  LockedPlayingViewItem = aView;
  if (aView) ScenePage = aView->GetScenePage();
}

void TSampleSet::CancelLockView() {
  std::lock_guard lock(csSample);
  LockedPlayingViewItem = nullptr;
}

ISampledPage* TSampleSet::GetScenePage() {
  std::lock_guard lock(csSample);
  return ScenePage;
}

ISampledView* TSampleSet::GetLockedPlayingViewItem() {
  std::lock_guard lock(csSample);
  return LockedPlayingViewItem;
}

void TSampleSet::SampleTick() {
  // A paused output skips the whole tick, so no frame leaves the ring and the last stamp stays.
  if (RenderEngine.IsPauseVideo()) return;
  // Without a clock the stamp is 0, which GetFrameTime ignores.
  Sample(RenderEngine.Clock ? RenderEngine.Clock->Now() : 0);
}

void TSampleSet::GetFrameTime(TVideoFrameObject& Frame, std::int64_t FrameClock) {
  if (FrameClock <= 0) return;
  Frame.FrameStartTime = FrameClock;
  // Ticks at 1,000,000 and then 1,333,333 give the second frame an end time of 1,666,666: each
  // duration copies the gap since the previous tick, and llabs keeps it positive if the clock went
  // back.
  Frame.FrameEndTime = CurrentFrameStartTime > 0
                           ? FrameClock + std::llabs(FrameClock - CurrentFrameStartTime)
                           : FrameClock + kFirstFrameDuration;
  CurrentFrameStartTime = FrameClock;
}

int TSampleSet::SampleMedia(TVideoFrameObject& Frame, int Index, ISampledMedia& Media) {
  // The returned index is the next snapshot position, so a skipped media leaves no gap in
  // FrameMediaList.
  TVideoFrameMedia* snapshot = Frame.GetFrameMedia(Index, Media.MediaFrameClassName());
  // A media whose snapshot class is unknown has nothing to draw.
  if (!snapshot) return Index;
  Media.Sample(*snapshot);
  Media.ActiveMediaSampleEvent();
  return Index + 1;
}

void TSampleSet::SampleInner(TVideoFrameObject& Frame, ISampledMedia* Media, bool& IsShow,
                             bool IsAD) {
  IsShow = false;
  // IsShow is cleared first, so a hidden or unknown hook keeps its old snapshot in the slot but
  // off the composed frame.
  if (!Media || !Media->IsVisible()) return;
  auto& slot = IsAD ? Frame.VideoFrameInnerMedia_AD : Frame.VideoFramePageMedia_Cursor;
  TVideoFrameMedia* snapshot = Frame.GetInnerMedia(slot, Media->MediaFrameClassName());
  if (!snapshot) return;
  Media->Sample(*snapshot);
  IsShow = true;
}

void TSampleSet::SampleFrame(TVideoFrameObject& Frame) {
  std::vector<ISampledMedia*> drawList = ScenePage->GetDrawMediaList();
  const QRect rect = ScenePage->GetVideoDCRect();
  Frame.VideoDCWidth = std::abs(rect.width());
  Frame.VideoDCHeight = std::abs(rect.height());

  int index = 0;
  // Read without locking again: SampleFrame runs only inside Sample, which holds csSample.
  ISampledView* locked = LockedPlayingViewItem;
  // A locked view that the page does not show is sampled from its own ordered list under its own
  // lock, in place of the page's visible media.
  if (locked && !ScenePage->IsShowingView(locked)) {
    auto viewLock = locked->LockMediaList();
    for (ISampledMedia* media : locked->GetOrderedMediaList())
      if (media) index = SampleMedia(Frame, index, *media);
  } else {
    for (ISampledMedia* media : drawList)
      if (media && media->IsVisible()) index = SampleMedia(Frame, index, *media);
  }
  SampleInner(Frame, ADMedia, Frame.IsShowAD, true);
  SampleInner(Frame, CursorMedia, Frame.IsShowCursor, false);
  // Snapshots left from an earlier, longer tick of this frame are dropped, so only this tick's
  // media are composed.
  Frame.ClearOtioseFrameMedia(index);
}

void TSampleSet::Sample(std::int64_t FrameClock) {
  std::lock_guard sampleLock(csSample);
  if (!ScenePage) return;
  auto listLock = ScenePage->LockDesignedObjectList();
  if (RenderEngine.OnSamplingEvent) RenderEngine.OnSamplingEvent();

  TRenderData& renderData = RenderEngine.GetRenderData();
  TVideoFrameObject* frame = renderData.GetSamplingFrame();
  if (!frame) {
    RenderEngine.ReportError(QStringLiteral("TSampleSet.Sample 没有得到采样帧"));
    return;
  }
  frame->WorkState = tcsSampling;
  try {
    SampleFrame(*frame);
  } catch (const std::exception& e) {
    // A media that raises must not cost the ring a frame for the rest of the show.
    frame->WorkState = tcsIdle;
    RenderEngine.ReportError(QStringLiteral("TSampleSet.Sample: %1").arg(e.what()));
    return;
  } catch (...) {
    frame->WorkState = tcsIdle;
    RenderEngine.ReportError(QStringLiteral("TSampleSet.Sample: unknown error"));
    return;
  }
  // Stamping comes after a successful snapshot, so a failed tick leaves CurrentFrameStartTime
  // unchanged.
  GetFrameTime(*frame, FrameClock);

  // The request is stored in the frame before tcsSampled is set, so Reclaim can find it. It is
  // queued only after that, so ClaimRender succeeds only on a completed frame.
  auto request = std::make_unique<TRenderWork>(*frame, frame->NewGeneration());
  frame->SetRenderWork(request.get());
  renderData.AddRendObject(*frame);
  frame->WorkState = tcsSampled;
  RenderEngine.GetRenderWorkQueue().AddRequest(std::move(request));
}
