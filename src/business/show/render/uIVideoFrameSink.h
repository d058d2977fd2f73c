#pragma once

#include <QImage>
#include <cstdint>

// The recorder's side of the render engine: the frame input. Times are in
// 100 ns of the show's clock.
class IVideoFrameSink {
 public:
  virtual ~IVideoFrameSink() = default;

  // A composed frame of the frame surface's size: the sink keeps the
  // picture itself (it is shared, and nobody paints into it any more).
  virtual void FrameToFilter(const QImage& Frame, std::int64_t FrameStartTime,
                             std::int64_t FrameEndTime) = 0;
  // A frame of another size was drawn onto the frame surface: the sink takes
  // the surface. Called with the surface locked.
  virtual void VideoDCToFilter(std::int64_t FrameStartTime, std::int64_t FrameEndTime) = 0;
  // While the output is paused only the time moves on.
  virtual void SetVideoTime(std::int64_t FrameStartTime, std::int64_t FrameEndTime) = 0;
};
