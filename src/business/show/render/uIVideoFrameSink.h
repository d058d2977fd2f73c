#pragma once

#include <QImage>
#include <cstdint>

// The recorder's side of the render engine: the frame input. Times are in
// 100 ns of the show's clock.
class IVideoFrameSink {
 public:
  virtual ~IVideoFrameSink() = default;

  // The output stage has drawn a frame onto the frame surface: pass it on.
  // Called with the surface locked.
  virtual void VideoDCToFilter(std::int64_t FrameStartTime, std::int64_t FrameEndTime) = 0;
  // The same for a frame whose composed picture is exactly what the surface
  // now shows: a sink may take the picture itself instead of copying the
  // surface. Called with the surface locked.
  virtual void FrameToFilter(const QImage& Frame, std::int64_t FrameStartTime,
                             std::int64_t FrameEndTime) {
    VideoDCToFilter(FrameStartTime, FrameEndTime);
  }
  // While the output is paused only the time moves on.
  virtual void SetVideoTime(std::int64_t FrameStartTime, std::int64_t FrameEndTime) = 0;
};
