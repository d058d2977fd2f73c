#pragma once

#include <QString>

class TVideoFrameMedia;

// What the sampler asks of one media it puts into a frame: the snapshot class
// it draws with, whether it is visible, and the copy of its current look into
// a snapshot. Sample and ActiveMediaSampleEvent run on the sampling thread
// with the page's designed-object list locked; a media must not touch its
// widgets there, only its own mutex-guarded render state.
class ISampledMedia {
 public:
  virtual ~ISampledMedia() = default;

  // The registered class name of the media's snapshot.
  virtual QString MediaFrameClassName() const = 0;
  virtual bool IsVisible() const = 0;
  virtual void Sample(TVideoFrameMedia& VideoFrameMedia) = 0;
  // Called after each Sample: the pacing signal of media with their own
  // producer threads.
  virtual void ActiveMediaSampleEvent() = 0;
};
