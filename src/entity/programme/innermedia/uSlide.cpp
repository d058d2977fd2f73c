/*
 * Runs the carousel on a timing thread whose work calls Step once per period. A cycle is skipped
 * while the thread is paused or while IsVideoPaused answers true. Step advances a wrapping index
 * under the strip's csADList. FThreadLock guards the thread object, and FEnded makes SafeStop and
 * destruction final.
 */
#include "entity/programme/innermedia/uSlide.h"

#include <algorithm>

#include "common/components/threads/uTimeThread.h"

namespace {

class TSlideWork : public TTimeThreadWork {
 public:
  explicit TSlideWork(TSlide& aSlide) : Slide(aSlide) {}
  void Execute() override {
    if (TimeThread->IsTerminated() || TimeThread->IsPaused()) return;
    if (Slide.IsVideoPaused && Slide.IsVideoPaused()) return;
    Slide.Step();
  }

 private:
  TSlide& Slide;
};

}  // namespace

TSlide::TSlide(std::mutex& acsADList, TOnShowImage aOnShowImage)
    : csADList(acsADList), OnShowImage(std::move(aOnShowImage)) {}

TSlide::~TSlide() {
  // The thread is moved out and FEnded is set under the lock, so StartPlay cannot create a new
  // thread while this one is being joined.
  std::unique_ptr<TTimeThread> thread;
  {
    std::lock_guard lock(FThreadLock);
    thread = std::move(TimeThread);
    FEnded = true;
  }
  // The destructor terminates and joins it.
  thread.reset();
}

void TSlide::Init(int aPlayPauseTime, int aImageListItemsCount) {
  ImageListItemsCount = std::max(0, aImageListItemsCount);
  SetPlayPauseTime(aPlayPauseTime);
}

void TSlide::SetPlayPauseTime(int aPlayPauseTime) {
  // For example, 500 becomes 1000.
  FPlayPauseTime = std::max(csLeastPlayPauseTime, aPlayPauseTime);
  std::lock_guard lock(FThreadLock);
  if (TimeThread) TimeThread->SetTimCyc(FPlayPauseTime);
}

void TSlide::Step() {
  std::lock_guard lock(csADList);
  if (ImageListItemsCount <= 0) return;
  int next = FCurrentImageIndex + 1;
  // From the starting index of -1 the first step shows 0. An index past a shrunk count also wraps:
  // index 4 with 3 ads shows 0.
  if (next >= ImageListItemsCount || next < 0) next = 0;
  if (OnShowImage) OnShowImage(next);
  FCurrentImageIndex = next;
}

void TSlide::StartPlay() {
  {
    std::lock_guard lock(FThreadLock);
    if (FEnded) return;
    if (!TimeThread) {
      // Its first pass comes at once: that shows the next ad.
      TimeThread = std::make_unique<TTimeThread>(this, FPlayPauseTime);
      TimeThread->SetThread(std::make_unique<TSlideWork>(*this));
      TimeThread->StartThread();
      return;
    }
    TimeThread->SetTimCyc(FPlayPauseTime);
  }
  // Outside the thread lock: a list being put on air holds csADList and
  // then sets the period here.
  Step();
  std::lock_guard lock(FThreadLock);
  // Checked again because SafeStop may have ended the slide while the lock was released.
  if (TimeThread && !FEnded) TimeThread->StartThread();
}

void TSlide::StopPlay() {
  std::lock_guard lock(FThreadLock);
  if (TimeThread) TimeThread->PauseThread();
}

void TSlide::SafeStop() {
  std::lock_guard lock(FThreadLock);
  FEnded = true;
  if (TimeThread) TimeThread->Terminate();
}

bool TSlide::IsSafeStopped() const {
  std::lock_guard lock(FThreadLock);
  // Never true before SafeStop or destruction, even when no thread was ever started.
  return FEnded && (!TimeThread || TimeThread->IsFinished());
}
