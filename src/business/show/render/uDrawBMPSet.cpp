/*
 * Runs the output stage on its own timer thread. Each tick either repeats the last frame's time
 * while output is paused, or, under the output-queue lock, waits for a pre-roll and then takes the
 * next composed frame in sample order. A frame that matches the surface's cached size and format
 * goes to the recorder as it is. Any other frame is first painted onto the locked surface. After
 * each tick the period may move by 1 ms according to the backlog, and the work object hands that
 * period to the thread.
 */
#include "uDrawBMPSet.h"

#include <QPainter>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "business/show/render/uDrawBMPWork.h"
#include "business/show/render/uIVideoFrameSink.h"
#include "business/show/render/uRenderData.h"
#include "business/show/render/uRenderEngine.h"
#include "common/components/drawing/uLockedBitmap.h"
#include "common/components/threads/uTimeThread.h"

namespace {
constexpr std::int64_t kPausedFrameDuration = 300000;  // 30 ms in 100 ns
// Backlog band in sample numbers: above 15 the period shortens, below 7 it lengthens, and from 7
// to 15 it stays as it is.
constexpr std::int64_t kBacklogHigh = 15;
constexpr std::int64_t kBacklogLow = 7;
// The output thread reads the surface's size at every tick without a lock.
static_assert(std::atomic<QSize>::is_always_lock_free);
}  // namespace

TDrawBMPSet::TDrawBMPSet(TRenderEngine& aRenderEngine, int aDrawBMPCyc, int aDrawBMPBaseLvelCount)
    : RenderEngine(aRenderEngine),
      DrawBMPCyc(aDrawBMPCyc),
      DrawBMPBaseLvelCount(aDrawBMPBaseLvelCount) {}

TDrawBMPSet::~TDrawBMPSet() = default;

// Resets the pre-roll, gap and rate state for a new run. The thread is created only once, so a
// second Start with threads keeps the running thread and its current period.
void TDrawBMPSet::Start(TLockedBitmap* aVideoDC, bool IsStartThread) {
  VideoDC = aVideoDC;
  SurfaceResized();
  AdjustVal = 0;
  IsStartDrawingBMP = false;
  DrawBMPIndex = -1;
  if (!IsStartThread || TimeThread) return;
  TimeThread = std::make_unique<TTimeThread>(this, DrawBMPCyc.load());
  TimeThread->SetThread(std::make_unique<TDrawBMPWork>(*this));
  TimeThread->StartThread();
}

void TDrawBMPSet::SurfaceResized() {
  // A null surface leaves the size invalid (QSize() is -1 x -1), so no picture fits and every
  // frame takes the DrawOntoSurface path.
  QSize size;
  if (VideoDC) {
    auto canvas = VideoDC->Lock();
    size = VideoDC->Image.size();
  }
  FSurfaceSize = size;
}

void TDrawBMPSet::FinishThread() {
  if (!TimeThread) return;
  TimeThread->Terminate();
  TimeThread.reset();
}

// Asks the thread to stop but keeps it, so IsSafeStopped can poll for its end; FinishThread still
// has to destroy it.
void TDrawBMPSet::SafeStop() {
  if (TimeThread) TimeThread->Terminate();
}

bool TDrawBMPSet::IsSafeStopped() const {
  return !TimeThread || TimeThread->IsFinished();
}

void TDrawBMPSet::DrawTick() {
  if (RenderEngine.IsPauseVideo())
    PauseTick();
  else
    DrawBMP();
}

// CurrentFrameStartTime changes only when a frame is output, so every paused tick hands the
// recorder the same 30 ms span after the last output frame.
void TDrawBMPSet::PauseTick() {
  if (IVideoFrameSink* sink = RenderEngine.VideoRecordControl)
    sink->SetVideoTime(CurrentFrameStartTime, CurrentFrameStartTime + kPausedFrameDuration);
}

// Called with the output-queue lock held. Output starts once the queue spans at least
// DrawBMPBaseLvelCount sample numbers; with a count of 5, front 3 and back 8 start it. Once set,
// the flag stays until Start clears it.
bool TDrawBMPSet::IfStartDrawingBMP() {
  if (IsStartDrawingBMP) return true;
  auto& queue = RenderEngine.GetRenderData().DrawBMPListLocked();
  if (queue.size() > 1 && queue.back()->SampleID - queue.front()->SampleID >= DrawBMPBaseLvelCount)
    IsStartDrawingBMP = true;
  return IsStartDrawingBMP;
}

void TDrawBMPSet::DrawBMP() {
  TRenderData& renderData = RenderEngine.GetRenderData();
  std::lock_guard lock(renderData.DrawBMPQueueLock());
  if (!IfStartDrawingBMP()) return;
  auto& queue = renderData.DrawBMPListLocked();
  if (!queue.empty()) {
    const std::int64_t first = queue.front()->SampleID;
    const std::int64_t distance = std::llabs(first - DrawBMPIndex);
    // Outputs when the front is the first sample, a repeat (distance 0), the next one (distance
    // 1), or a renumbering jump. Otherwise the index steps one per tick toward the front: index 10
    // and front 13 give 11, then 12, then output of 13 on the third tick.
    if (DrawBMPIndex == -1 || distance <= 1 || distance > MaxGap) {
      DrawBMPIndex = first;
      ProcessDrawBMP();
    } else {
      ++DrawBMPIndex;
    }
  }
  // The period is adjusted on every started tick, even with an empty queue.
  AdjustCyc();
}

void TDrawBMPSet::AdjustCyc() {
  auto& queue = RenderEngine.GetRenderData().DrawBMPListLocked();
  // The backlog is the distance from the index to the newest queued sample; an empty queue counts
  // as 0, which lengthens the period.
  const std::int64_t backlog =
      queue.empty() ? 0 : std::llabs(queue.back()->SampleID - DrawBMPIndex);
  const int cyc = DrawBMPCyc.load();
  if (backlog > kBacklogHigh && cyc > MinDrawBMPCyc)
    DrawBMPCyc = cyc - 1;
  else if (backlog < kBacklogLow && cyc < MaxDrawBMPCyc)
    DrawBMPCyc = cyc + 1;
}

void TDrawBMPSet::ProcessDrawBMP() {
  auto& queue = RenderEngine.GetRenderData().DrawBMPListLocked();
  // The frame now belongs to this tick, so picture stays valid to the end of the method. The
  // output-queue lock is still held across the sink and OnFrameShown calls.
  std::unique_ptr<TDrawBMPObject> frame = std::move(queue.front());
  queue.pop_front();
  const QImage& picture = frame->VideoDCBMP;
  if (FitsSurface(picture)) {
    // The picture is what the surface would show, and nobody paints into it
    // any more: the recorder shares it.
    if (IVideoFrameSink* sink = RenderEngine.VideoRecordControl)
      sink->FrameToFilter(picture, frame->FrameStartTime, frame->FrameEndTime);
  } else {
    DrawOntoSurface(*frame);
  }
  if (RenderEngine.OnFrameShown && !picture.isNull()) RenderEngine.OnFrameShown(picture);
  DrawBMPSpeed.DrawBMP(frame->FrameStartTime);
  // PauseTick reuses this start time for the recorder while output is paused.
  CurrentFrameStartTime = frame->FrameStartTime;
  TestDrawBMPID = static_cast<std::int64_t>(queue.size());
}

// Both the exact surface size and the RGB32 format are needed for the picture to be handed on as
// it is.
bool TDrawBMPSet::FitsSurface(const QImage& Picture) const {
  return !Picture.isNull() && Picture.format() == QImage::Format_RGB32 &&
         Picture.size() == FSurfaceSize.load();
}

void TDrawBMPSet::DrawOntoSurface(const TDrawBMPObject& Frame) {
  IVideoFrameSink* sink = RenderEngine.VideoRecordControl;
  if (!VideoDC) {
    if (sink) sink->VideoDCToFilter(Frame.FrameStartTime, Frame.FrameEndTime);
    return;
  }
  // The surface stays locked through the sink call below, so the recorder takes the finished
  // drawing.
  auto canvas = VideoDC->Lock();
  if (!VideoDC->Image.isNull()) {
    // The painter clips to the surface, so a frame of another size can
    // neither overrun nor under-read it.
    QPainter painter(&VideoDC->Image);
    // Source mode copies the frame's pixels, alpha included, instead of blending them with what
    // the surface held before.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, Frame.VideoDCBMP);
  }
  if (sink) sink->VideoDCToFilter(Frame.FrameStartTime, Frame.FrameEndTime);
}
