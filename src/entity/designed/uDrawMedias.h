#pragma once

#include <QRect>
#include <QRegion>
#include <cstdint>
#include <mutex>
#include <vector>

#include "common/components/threads/uCriticalSection.h"

class TLockedBitmap;
class TMediaObject;

// The clipping pass over a page's media in stacking order, and the output
// frame bitmap that the frame is drawn into.
class TDrawMedias {
 public:
  explicit TDrawMedias(const std::vector<TMediaObject*>& aOrderMediaList)
      : OrderMediaList(aOrderMediaList) {}

  [[nodiscard]] std::unique_lock<TCriticalSection_> Lock() const {
    return std::unique_lock<TCriticalSection_>(FLock);
  }

  const std::vector<TMediaObject*>& OrderMediaList;
  // The media with a visible part, bottom first (the result of the pass).
  std::vector<TMediaObject*> DrawMediasList;
  QRegion LayOverRgn;

  // Walks the media from the top down: each gets as clip region what the
  // opaque, visible media above it leave uncovered; media left with nothing
  // are not drawn.
  void CipeFilterMedias();

  // The program's output frame bitmap (not owned) and its size.
  TLockedBitmap* SetVideoDC(TLockedBitmap* aVideoDC, int Width, int Height);
  TLockedBitmap* GetVideoDC() const { return VideoDC; }
  QRect GetVideoDCRect() const { return VideoDCRect; }
  // Fills the frame black, so that every frame is drawn from black up.
  void ClearBackground();
  // The frame's bytes for the encoder; the last copy again while the render
  // engine is paused.
  const std::vector<std::uint8_t>& VideoDCToFilter(bool IsRenderPaused);

 private:
  mutable TCriticalSection_ FLock;
  TLockedBitmap* VideoDC = nullptr;
  QRect VideoDCRect;
  std::vector<std::uint8_t> PFilterData;
};
