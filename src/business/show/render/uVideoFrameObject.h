#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "common/components/drawing/uLockedBitmap.h"
#include "common/components/threads/uCriticalSection.h"
#include "entity/designed/uVideoFrameMedia.h"

class TRenderData;
class TRenderWork;
struct TRenderObject;

enum TFrameWorkState {
  tcsIdle = 0,
  tcsSampling = 1,
  tcsSampled = 2,
  tcsRendering = 3,
  tcsRendered = 4,
  tcsCopyingDrawBMP = 5
};

// One frame of the ring: the snapshots of one sampling tick and the bitmap
// they are composed into.
//
// The sampler owns a frame from tcsIdle to tcsSampled; a render thread owns
// it from tcsRendering back to tcsIdle. The step out of tcsSampled goes
// either to a render thread (ClaimRender) or back to the sampler (Reclaim),
// never to both: the two are decided under one lock and against the frame's
// generation, so a stale render request of an earlier use of the frame does
// nothing.
class TVideoFrameObject {
 public:
  TVideoFrameObject(TRenderData& aRenderData, const TVideoFrameMediaRegistry& aRegistry);
  TVideoFrameObject(const TVideoFrameObject&) = delete;
  TVideoFrameObject& operator=(const TVideoFrameObject&) = delete;
  ~TVideoFrameObject();

  // The snapshot at Index for ClassName, reused when the class there is the
  // same, otherwise created anew; nullptr when ClassName is not registered.
  TVideoFrameMedia* GetFrameMedia(int Index, const QString& ClassName);
  // The snapshot in one of the frame's own slots (cursor, advertisement).
  TVideoFrameMedia* GetInnerMedia(std::unique_ptr<TVideoFrameMedia>& Slot,
                                  const QString& ClassName);
  // Drops the snapshots from Index on.
  void ClearOtioseFrameMedia(int Index);
  int FrameMediaCount();

  // Called by the sampler when it gives the frame a new sample number: a new
  // generation, and the request that will render it.
  std::uint64_t NewGeneration();
  void SetRenderWork(TRenderWork* aRenderWork);

  // tcsSampled → tcsRendering, only for the generation the request was made
  // for. False: the frame was reclaimed (and maybe sampled again) meanwhile.
  bool ClaimRender(std::uint64_t aGeneration);
  // tcsSampled → tcsIdle. Returns whether it happened; aRequest receives the
  // frame's render request when no thread has started it.
  bool Reclaim(TRenderWork*& aRequest);
  // Composes the claimed frame and hands it on in sample order; the frame
  // is idle again afterwards, whatever a snapshot raised.
  void Render();

  // Guards FrameMediaList and the inner snapshots.
  TCriticalSection_ csFrameMediaManagment;
  TRenderData& RenderData;
  std::vector<std::unique_ptr<TVideoFrameMedia>> FrameMediaList;  // layer order
  // Written by the stage that owns the frame, read by the sampler's search.
  std::atomic<TFrameWorkState> WorkState{tcsIdle};
  // The output slot reserved for this frame; set by the sampler, given up by
  // the render thread or a reclaim.
  TRenderObject* RenderObject = nullptr;
  std::int32_t VideoDCWidth = 0;
  std::int32_t VideoDCHeight = 0;
  TLockedBitmap VideoDCBMP;  // the composed frame
  // Written by the sampler only (a renumbering may touch any frame).
  std::atomic<std::int64_t> SampleID{-1};
  std::int64_t FrameStartTime = 0;
  std::int64_t FrameEndTime = 0;
  std::unique_ptr<TVideoFrameMedia> VideoFramePageMedia_Cursor;
  std::unique_ptr<TVideoFrameMedia> VideoFrameInnerMedia_AD;
  bool IsShowCursor = false;
  bool IsShowAD = false;

 private:
  std::unique_ptr<TVideoFrameMedia> CreateFrameMedia(const QString& ClassName);
  void ComposeInto(QImage& Frame);

  const TVideoFrameMediaRegistry& FRegistry;
  std::mutex FClaim;  // guards the step out of tcsSampled, the generation and RenderWork
  std::uint64_t FGeneration = 0;
  TRenderWork* RenderWork = nullptr;  // owned by the render queue
};
