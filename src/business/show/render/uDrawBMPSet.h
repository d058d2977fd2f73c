#pragma once

#include <QSize>
#include <atomic>
#include <cstdint>
#include <memory>

#include "business/show/render/uDrawBMPSpeed.h"

class QImage;
class TLockedBitmap;
class TRenderEngine;
class TTimeThread;
struct TDrawBMPObject;

// The output stage: it hands the composed frames in sample order to the
// recorder, after a pre-roll, closing gaps in the sample numbers one tick at
// a time, and adapts its own period to the backlog.
//
// A frame of the frame surface's size goes to the recorder (and to a show
// window, when one shows the show) as the composed picture itself: the
// surface is not drawn. Only a frame of another size (composed for a page
// laid out differently) is drawn onto the surface, clipped, for the
// recorder to take from there.
//
// DrawBMP is one whole tick; the thread only calls it and applies the period
// it leaves in DrawBMPCyc.
class TDrawBMPSet {
 public:
  static constexpr int MinDrawBMPCyc = 25;
  static constexpr int MaxDrawBMPCyc = 60;
  // A jump larger than this is a renumbering of the counter, not a gap.
  static constexpr std::int64_t MaxGap = 999999;

  TDrawBMPSet(TRenderEngine& aRenderEngine, int aDrawBMPCyc, int aDrawBMPBaseLvelCount);
  TDrawBMPSet(const TDrawBMPSet&) = delete;
  TDrawBMPSet& operator=(const TDrawBMPSet&) = delete;
  ~TDrawBMPSet();

  // One tick of output.
  void DrawBMP();
  // The tick while the output is paused: the recorder gets the last frame's
  // time again.
  void PauseTick();
  // The thread's tick.
  void DrawTick();

  // Resets the stage onto aVideoDC and, with threads, starts the thread.
  void Start(TLockedBitmap* aVideoDC, bool IsStartThread);
  // The frame surface has been sized anew.
  void SurfaceResized();
  void SafeStop();
  bool IsSafeStopped() const;
  // Ends the thread and waits for it.
  void FinishThread();

  TRenderEngine& RenderEngine;
  std::atomic<int> DrawBMPCyc;  // the period, ms
  int AdjustVal = 0;
  const int DrawBMPBaseLvelCount;
  bool IsStartDrawingBMP = false;
  std::int64_t DrawBMPIndex = -1;
  std::atomic<std::int64_t> TestDrawBMPID{0};  // queue length after the last output
  TLockedBitmap* VideoDC = nullptr;
  std::int64_t CurrentFrameStartTime = 0;
  TDrawBMPSpeed DrawBMPSpeed;

 private:
  bool IfStartDrawingBMP();
  void ProcessDrawBMP();
  bool FitsSurface(const QImage& Picture) const;
  void DrawOntoSurface(const TDrawBMPObject& Frame);
  void AdjustCyc();

  std::unique_ptr<TTimeThread> TimeThread;
  // The surface's size, known without its lock: it changes only with the
  // page's layout, never from frame to frame.
  std::atomic<QSize> FSurfaceSize{QSize()};
};
