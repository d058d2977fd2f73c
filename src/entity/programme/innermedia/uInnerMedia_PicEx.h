#pragma once

#include <QString>
#include <atomic>

#include "common/components/drawing/uLockedBitmap.h"
#include "entity/designed/uISampledMedia.h"

class TInnerMedia;

// The base of the pictures the program itself draws into every output frame
// (the advertising strip): a bitmap drawn by its own worker (DrawBMP, locked
// for every use) that the render engine samples. In the base every
// operation does nothing.
class TInnerMedia_PicEx : public ISampledMedia {
 public:
  explicit TInnerMedia_PicEx(TInnerMedia& aInnerMedia) : InnerMedia(aInnerMedia) {}
  ~TInnerMedia_PicEx() override = default;
  TInnerMedia_PicEx(const TInnerMedia_PicEx&) = delete;
  TInnerMedia_PicEx& operator=(const TInnerMedia_PicEx&) = delete;

  // ISampledMedia
  QString MediaFrameClassName() const override { return {}; }
  bool IsVisible() const override { return false; }
  void Sample(TVideoFrameMedia&) override {}
  void ActiveMediaSampleEvent() override {}

  virtual void Play() {}
  virtual void Pause() {}
  virtual void Stop() {}
  virtual void SafeStop() { IsSafeStopping = true; }
  virtual bool IsSafeStopped() { return false; }

  TInnerMedia& InnerMedia;
  TLockedBitmap DrawBMP;
  std::atomic<bool> IsSafeStopping{false};
  // 1 while a sample runs.
  std::atomic<int> SampleState{0};
};
