/*
 * Keeps the frame ring, the sample-ordered render slots and the output queue of one render engine
 * in step. The sampler takes a ring frame with GetSamplingFrame and reserves its slot with
 * AddRendObject. Render threads report back through RenderOver, and ProcessRenderObject then moves
 * finished slots from the head to the output queue, so frames composed out of order still leave in
 * sample order. When no frame is idle, FreeSpaceFrame reclaims waiting frames and drops their
 * slots.
 */
#include "uRenderData.h"

#include <algorithm>
#include <limits>
#include <mutex>

#include "business/show/render/uIRenderWorkQueue.h"
#include "business/show/render/uRenderWork.h"

namespace {

// Holds the render threads back for as long as it lives.
class TRequestWorkLock {
 public:
  // The constructor locks and the destructor unlocks, so every return path of FreeSpaceFrame lets
  // the render threads go again.
  explicit TRequestWorkLock(IRenderWorkQueue& aQueue) : FQueue(aQueue) { FQueue.LockRequestWork(); }
  ~TRequestWorkLock() { FQueue.UnLockRequestWork(); }
  TRequestWorkLock(const TRequestWorkLock&) = delete;
  TRequestWorkLock& operator=(const TRequestWorkLock&) = delete;

 private:
  IRenderWorkQueue& FQueue;
};

}  // namespace

TRenderData::TRenderData(int aFrameCount, const TVideoFrameMediaRegistry& aRegistry,
                         IRenderWorkQueue& aRenderWorkQueue)
    : FRenderWorkQueue(aRenderWorkQueue) {
  // At least one frame is always created, which keeps the modulo in GetSamplingFrame from dividing
  // by zero.
  for (int i = 0; i < std::max(aFrameCount, 1); ++i)
    FrameList.push_back(std::make_unique<TVideoFrameObject>(*this, aRegistry));
}

TRenderData::~TRenderData() = default;

void TRenderData::Start() {
  {
    std::lock_guard lock(csOrderFrameQueueManagment);
    OrderFrameList.clear();
  }
  {
    std::lock_guard lock(csRenderObjectQueueManagment);
    RenderObjectList.clear();
  }
  std::lock_guard lock(csDrawBMPQueueManagment);
  DrawBMPList.clear();
}

TVideoFrameObject* TRenderData::GetSamplingFrame() {
  std::lock_guard lock(csFrameQueueManagment);
  const int count = FrameCount();
  // With 4 frames and SampleIndex 2, the search visits 3, 0 and 1, then stops at 2, so this loop
  // never hands out the frame sampled last.
  const int start = SampleIndex < 0 ? 0 : (SampleIndex + 1) % count;
  // One pass over the ring at most: with no frame idle, searching on would
  // only wait for the render threads while holding the sampling lock.
  for (int step = 0; step < count; ++step) {
    const int position = (start + step) % count;
    if (position == SampleIndex) break;
    TVideoFrameObject& frame = *FrameList[position];
    if (frame.WorkState.load() == tcsIdle) {
      SampleIndex = position;
      SetSampleID(frame);
      return &frame;
    }
  }
  // SampleIndex still names the last sampled frame here, because FreeSpaceFrame reads it to skip
  // that frame; it is reset only afterwards.
  TVideoFrameObject* reclaimed = FreeSpaceFrame();
  SampleIndex = -1;
  if (!reclaimed) return nullptr;
  for (int position = 0; position < count; ++position)
    if (FrameList[position].get() == reclaimed) SampleIndex = position;
  SetSampleID(*reclaimed);
  return reclaimed;
}

TVideoFrameObject* TRenderData::FreeSpaceFrame() {
  // Read before the locks are taken; this frame is excluded from reclaiming.
  TVideoFrameObject* remembered = SampleIndex >= 0 ? FrameList[SampleIndex].get() : nullptr;
  TRequestWorkLock holdThreads(FRenderWorkQueue);
  // Both locks are taken together, after the render threads are held back.
  std::scoped_lock lock(csFrameQueueManagment, csOrderFrameQueueManagment);
  OrderFrameList.clear();
  for (auto& frame : FrameList) OrderFrameList.push_back(frame.get());
  std::stable_sort(OrderFrameList.begin(), OrderFrameList.end(),
                   [](TVideoFrameObject* a, TVideoFrameObject* b) {
                     return a->SampleID.load() < b->SampleID.load();
                   });
  TVideoFrameObject* result = nullptr;
  for (std::size_t i = 0; i < OrderFrameList.size(); ++i) {
    TVideoFrameObject& frame = *OrderFrameList[i];
    if (&frame == remembered) continue;
    TRenderWork* request = nullptr;
    if (!frame.Reclaim(request)) continue;
    FreeFrame(frame, request);
    if (!result) result = &frame;
    // With frames 1, 2, 3 and 4 all reclaimable, 1 and 3 are reclaimed while 2 and 4 keep
    // composing, and 1 is returned. No frame is skipped after one that was excluded or could not
    // be reclaimed.
    ++i;  // keep every other waiting frame, so the output still moves on
  }
  // A reclaimed slot at the head of sample order may have held back frames
  // that were composed already.
  if (result) ProcessRenderObject();
  return result;
}

void TRenderData::FreeFrame(TVideoFrameObject& Frame, TRenderWork* Request) {
  // A request not yet taken is dropped from the queue. The slot is removed so ProcessRenderObject
  // does not wait on a frame that will never report.
  if (Request) FRenderWorkQueue.FreeRequest(Request);
  std::lock_guard lock(csRenderObjectQueueManagment);
  RenderObjectList.remove_if(
      [&Frame](const auto& object) { return object.get() == Frame.RenderObject; });
  Frame.RenderObject = nullptr;
}

void TRenderData::RenumberFrames() {
  std::vector<TVideoFrameObject*> order;
  for (auto& frame : FrameList)
    if (frame->SampleID.load() >= 0) order.push_back(frame.get());
  std::stable_sort(order.begin(), order.end(), [](TVideoFrameObject* a, TVideoFrameObject* b) {
    return a->SampleID.load() < b->SampleID.load();
  });
  SampleID = 0;
  // Frames keep their relative order under new numbers from 1: three frames numbered near the
  // maximum become 1, 2 and 3, and the next sample gets 4. Frames with negative IDs are left out.
  for (TVideoFrameObject* frame : order) frame->SampleID = ++SampleID;
}

void TRenderData::SetSampleID(TVideoFrameObject& Frame) {
  // Renumbering happens just before the counter would overflow.
  if (SampleID == std::numeric_limits<std::int64_t>::max()) RenumberFrames();
  Frame.SampleID = ++SampleID;
}

void TRenderData::AddRendObject(TVideoFrameObject& Frame) {
  auto object = std::make_unique<TRenderObject>();
  object->SampleID = Frame.SampleID.load();
  object->FrameStartTime = Frame.FrameStartTime;
  object->FrameEndTime = Frame.FrameEndTime;
  std::lock_guard lock(csRenderObjectQueueManagment);
  // Frame.RenderObject is a non-owning pointer into the list, cleared by RenderOver or FreeFrame.
  Frame.RenderObject = object.get();
  RenderObjectList.push_back(std::move(object));
}

void TRenderData::RenderOver(TVideoFrameObject& Frame, QImage Composed, bool IsRendered) {
  {
    std::lock_guard lock(csRenderObjectQueueManagment);
    // If FreeFrame already removed the slot, RenderObject is null and the composed image is
    // dropped.
    if (TRenderObject* object = Frame.RenderObject) {
      object->VideoDCBMP = std::move(Composed);
      object->IsRenderFailed = !IsRendered;
      object->WorkState = troRenderOver;
    }
    Frame.RenderObject = nullptr;
  }
  ProcessRenderObject();
}

void TRenderData::ProcessRenderObject() {
  std::lock_guard lock(csRenderObjectQueueManagment);
  // Only finished slots at the head move. With 5 finished, 6 pending and 7 finished, only 5 moves
  // now, and 7 waits for 6.
  while (!RenderObjectList.empty() && RenderObjectList.front()->WorkState == troRenderOver) {
    TRenderObject& head = *RenderObjectList.front();
    // A frame that could not be composed leaves a gap in the sample numbers,
    // which the output closes like any other.
    if (!head.IsRenderFailed) {
      auto output = std::make_unique<TDrawBMPObject>();
      output->VideoDCBMP = std::move(head.VideoDCBMP);
      output->SampleID = head.SampleID;
      output->FrameStartTime = head.FrameStartTime;
      output->FrameEndTime = head.FrameEndTime;
      // The output-queue lock is taken inside the render-object lock, following the documented
      // order.
      std::lock_guard queueLock(csDrawBMPQueueManagment);
      DrawBMPList.push_back(std::move(output));
    }
    RenderObjectList.pop_front();
  }
}

int TRenderData::DrawBMPCount() {
  std::lock_guard lock(csDrawBMPQueueManagment);
  return static_cast<int>(DrawBMPList.size());
}

int TRenderData::RenderObjectCount() {
  std::lock_guard lock(csRenderObjectQueueManagment);
  return static_cast<int>(RenderObjectList.size());
}
