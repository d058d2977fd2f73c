#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "common/components/threads/uCriticalSection.h"

class ISampledMedia;
class ISampledPage;
class ISampledView;
class TRenderEngine;
class TTimeThread;
class TVideoFrameObject;

// The sampling stage: every tick it takes a snapshot of every visible media
// of the page (or of the locked view) into a free frame of the ring, stamps
// it with the show's clock and sends it to be composed.
//
// Sample is the whole tick with the clock given; the thread only calls it
// periodically, so a test drives exact sequences without threads.
class TSampleSet {
 public:
  explicit TSampleSet(TRenderEngine& aRenderEngine);
  TSampleSet(const TSampleSet&) = delete;
  TSampleSet& operator=(const TSampleSet&) = delete;
  ~TSampleSet();

  // One tick: FrameClock is the show's clock in 100 ns (not positive while
  // nothing is recorded: the frame keeps its old times).
  void Sample(std::int64_t FrameClock);
  // The thread's tick: nothing while the output is paused.
  void SampleTick();
  // Stamps Frame with FrameClock; a frame lasts as long as the interval
  // before it, the first one 30 ms.
  void GetFrameTime(TVideoFrameObject& Frame, std::int64_t FrameClock);

  // Clears the clock and, with aSampleCyc > 0, starts the sampling thread.
  void Start(ISampledPage* aScenePage, int aSampleCyc);
  void SafeStop();
  bool IsSafeStopped() const;
  // Ends the thread and waits for it.
  void FinishThread();

  void SetCurrentPage(ISampledPage* aScenePage);
  void SetLockedPlayingViewItem(ISampledView* aView);
  void CancelLockView();
  ISampledPage* GetScenePage();
  ISampledView* GetLockedPlayingViewItem();

  // The advertisement and mouse-cursor hooks; set before Start. A hook's
  // IsVisible decides whether its snapshot is drawn into the frame.
  ISampledMedia* ADMedia = nullptr;
  ISampledMedia* CursorMedia = nullptr;

  TRenderEngine& RenderEngine;
  // The sampling lock: no tick runs while the main thread holds it.
  TCriticalSection_ csSample;
  std::int64_t CurrentFrameStartTime = 0;  // sampler only

 private:
  int SampleMedia(TVideoFrameObject& Frame, int Index, ISampledMedia& Media);
  void SampleInner(TVideoFrameObject& Frame, ISampledMedia* Media, bool& IsShow, bool IsAD);
  void SampleFrame(TVideoFrameObject& Frame);

  ISampledPage* ScenePage = nullptr;              // under csSample
  ISampledView* LockedPlayingViewItem = nullptr;  // under csSample
  std::unique_ptr<TTimeThread> TimeThread;
};
