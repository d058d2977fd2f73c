#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class TTimeThread;

// The advertising strip's carousel: while it plays, every PlayPauseTime
// milliseconds it shows the next ad of the strip's list (0, 1, ..., count - 1,
// 0, ...), on a timing thread of its own. The strip's list lock (csADList)
// is held while an ad is shown, so a list being replaced is never half seen.
class TSlide {
 public:
  using TOnShowImage = std::function<void(int Index)>;
  static constexpr int csLeastPlayPauseTime = 1000;

  TSlide(std::mutex& acsADList, TOnShowImage aOnShowImage);
  ~TSlide();
  TSlide(const TSlide&) = delete;
  TSlide& operator=(const TSlide&) = delete;

  // The period and the number of ads; the caller holds csADList.
  void Init(int aPlayPauseTime, int aImageListItemsCount);
  // Below csLeastPlayPauseTime counts as csLeastPlayPauseTime.
  void SetPlayPauseTime(int aPlayPauseTime);
  // Shows the next ad at once, then one per period.
  void StartPlay();
  void StopPlay();
  // Ends the thread for good.
  void SafeStop();
  bool IsSafeStopped() const;

  // One cycle: the next ad, wrapping; nothing without ads. Takes csADList.
  void Step();
  // Skips the cycles while it answers true (the show's video is paused).
  std::function<bool()> IsVideoPaused;

  int PlayPauseTime() const { return FPlayPauseTime; }
  int CurrentImageIndex() const { return FCurrentImageIndex; }

 private:
  std::mutex& csADList;
  TOnShowImage OnShowImage;
  std::atomic<int> FPlayPauseTime{1000};
  std::atomic<int> FCurrentImageIndex{-1};
  int ImageListItemsCount = 0;     // under csADList
  mutable std::mutex FThreadLock;  // guards the thread object
  std::unique_ptr<TTimeThread> TimeThread;
  bool FEnded = false;  // under FThreadLock
};
