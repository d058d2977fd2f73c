#pragma once

#include <QImage>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "business/show/render/uDrawBMPObject.h"
#include "business/show/render/uRenderObject.h"
#include "business/show/render/uVideoFrameObject.h"
#include "common/components/threads/uCriticalSection.h"
#include "entity/designed/uVideoFrameMedia.h"
#include "platform/av/uFrameCanvasPool.h"

class IRenderWorkQueue;

// The frames of one render engine: the ring the sampler fills, the render
// objects that keep sample order while frames are composed out of order, and
// the output queue of composed frames.
//
// Lock order: csFrameQueueManagment → csOrderFrameQueueManagment → the render
// queue → csRenderObjectQueueManagment → csDrawBMPQueueManagment.
class TRenderData {
 public:
  TRenderData(int aFrameCount, const TVideoFrameMediaRegistry& aRegistry,
              IRenderWorkQueue& aRenderWorkQueue);
  TRenderData(const TRenderData&) = delete;
  TRenderData& operator=(const TRenderData&) = delete;
  ~TRenderData();

  // Clears the ordered list, the render objects and the output queue.
  void Start();

  // The ring frame the sampler fills next, with its new sample number: the
  // next idle frame after the last sampled one, or else the oldest frame
  // still waiting to be composed. nullptr when every frame is being composed.
  TVideoFrameObject* GetSamplingFrame();
  // Reclaims every other frame waiting to be composed, oldest first; returns
  // the oldest reclaimed, or nullptr.
  TVideoFrameObject* FreeSpaceFrame();
  void SetSampleID(TVideoFrameObject& Frame);
  // Reserves the frame's output slot at the end of sample order.
  void AddRendObject(TVideoFrameObject& Frame);
  // A render thread has composed Frame (or failed to): fill its slot and move
  // every finished slot at the head of sample order to the output queue.
  void RenderOver(TVideoFrameObject& Frame, QImage Composed, bool IsRendered);
  void ProcessRenderObject();

  // Output queue access for the output stage.
  TCriticalSection_& DrawBMPQueueLock() { return csDrawBMPQueueManagment; }
  std::list<std::unique_ptr<TDrawBMPObject>>& DrawBMPListLocked() { return DrawBMPList; }
  int DrawBMPCount();
  int RenderObjectCount();

  TVideoFrameObject& Frame(int Index) { return *FrameList.at(Index); }
  int FrameCount() const { return static_cast<int>(FrameList.size()); }

  // The render threads compose into these; the images return to it when
  // the recorder has encoded them.
  TFrameCanvasPool CanvasPool;

  // Set before the threads run; read by the render threads.
  QImage LogoPic;
  bool IsNeedShowLogo = false;

  // Index in the ring of the frame sampled last; -1 before the first.
  int SampleIndex = -1;
  // The last sample number given; sampler only.
  std::int64_t SampleID = 0;

 private:
  void FreeFrame(TVideoFrameObject& Frame, TRenderWork* Request);
  void RenumberFrames();

  TCriticalSection_ csFrameQueueManagment;
  TCriticalSection_ csOrderFrameQueueManagment;
  TCriticalSection_ csRenderObjectQueueManagment;
  TCriticalSection_ csDrawBMPQueueManagment;
  IRenderWorkQueue& FRenderWorkQueue;
  std::vector<std::unique_ptr<TVideoFrameObject>> FrameList;
  std::vector<TVideoFrameObject*> OrderFrameList;              // the ring by sample number
  std::list<std::unique_ptr<TDrawBMPObject>> DrawBMPList;      // oldest first
  std::list<std::unique_ptr<TRenderObject>> RenderObjectList;  // sample order
};
