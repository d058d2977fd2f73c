#pragma once

#include <atomic>
#include <vector>

#include "common/components/threads/uISafeStopObject.h"
#include "common/consts/uRect.h"
#include "common/params/uFrameLayout.h"
#include "entity/programme/innermedia/uInnerMedia_AD.h"

class TSystemParameter;

// What the program draws into every output frame by itself: the advertising
// strip below the programme picture. It decides the video's layout (how
// much of the video is picture and where the strip lies) whenever the video
// and design sizes are applied, and plays, pauses and stops with the show.
// Owned by the scene-page manager; the stop coordinator ends it when the
// program closes.
class TInnerMedia : public ISafeStopObject {
 public:
  TInnerMedia();
  ~TInnerMedia() override;
  TInnerMedia(const TInnerMedia&) = delete;
  TInnerMedia& operator=(const TInnerMedia&) = delete;

  // The index of the largest width smaller than VideoWidth; -1 when the
  // first is not smaller (or there is none).
  static int WidthIndexFor(const std::vector<int>& Widths, int VideoWidth);

  // Lays the video out (Video: (0, 0, video width, video height)): with
  // ads shown the strip goes below the picture and the recorded video grows
  // by its height. Writes RealVideoWidth/Height and VideoClientRect into
  // Settings and returns what the frame-surface layout needs.
  virtual TAdvertLayout ComputeVideoRect(TSystemParameter& Settings, const TRect& Video);
  // The strip height when an ad is made for exactly this width, else -1.
  int GetFixedWidthADHeight(int VideoWidth) const;

  // With the show. Play takes the strip's place in the frame from Settings.
  virtual void Play(const TSystemParameter& Settings);
  virtual void Pause();
  virtual void Stop();
  void SafeStop() override;
  bool IsSafeStopped() override;

  TInnerMedia_AD InnerMedia_AD;
  TRect ClientRect;
  TRect VideoRect;
  TRect AdRect;
  TRect AdImageRect;
  std::atomic<int> CurrentADIndex{-1};
};
