#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "entity/media/text/uDesignedMedia_Text_Basic.h"

class TMediaObject_RollText;
class TPersistentStrings;

// The page-flip text on the page: a read-only text showing one entry of its
// list at a time. While a show plays it, with automatic flipping on, it
// moves to the next entry (wrapping) every pause time; the GUI-thread timer
// only asks the clock whether a pause time has passed, so the flips follow
// the clock and not the timer's own drift.
class TDesignedMedia_RollText : public TDesignedMedia_Text_Basic {
 public:
  // Milliseconds on a monotonic clock.
  using TClock = std::function<std::int64_t()>;
  static constexpr int TickMs = 100;

  TDesignedMedia_RollText(TMediaObject_RollText* aMediaObject, bool IsDeSerialize,
                          TClock aClock = nullptr);
  ~TDesignedMedia_RollText() override;

  void RefreshMedia() override;
  std::int32_t Play() override;
  std::int32_t Pause() override;
  std::int32_t Stop() override;
  std::int32_t Reset() override;
  void SafeStop() override;

  // The panel hooks itself up in SetDesignedMedia; then it loads the list
  // and the automatic mode (OnInitActPanel).
  void FreeMediaActPanel() override;
  void UpdateMediaActPanel() override;

  void First();
  void Next(bool IsCircular);
  void Previous(bool IsCircular);
  void SetCurrentIndex(int Index);
  int CurrentIndex() const { return FCurrentIndex; }

  // One look at the clock: flips when a pause time has passed since the
  // last flip (the timer calls it; tests call it with their own times).
  void DoRollText(std::int64_t NowMs);
  bool IsAutoFlipping() const { return FAutoRunning; }
  // The pause time in ms, clamped.
  std::int64_t PauseMs() const;

  // Told of every change of the entry shown (the action panel).
  std::function<void(int)> OnCurrentIndexChanged;
  // The action panel reloads the text list and the automatic mode (after
  // it got the media and after every refresh).
  std::function<void()> OnInitActPanel;

  TMediaObject_RollText* const RollModel;

 private:
  void ShowEntry(int Index);
  void StartAuto();
  void StopAuto();
  std::int64_t Now() const;

  const TClock FClock;
  int FCurrentIndex = 0;
  // The reader's refresh of a media read from a project.
  bool FFirstRefreshIsReaders = false;
  bool FAutoRunning = false;
  std::int64_t FLastFlip = 0;
  std::unique_ptr<QTimer> FTimer;
};
