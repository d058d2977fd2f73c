#include "uVideoRecordControlSink.h"

#include "business/show/live/uVideoRecordControl.h"

void TVideoRecordControlSink::VideoDCToFilter(std::int64_t FrameStartTime,
                                              std::int64_t FrameEndTime) {
  VideoRecordControl.VideoDCToFilter(FrameStartTime, FrameEndTime);
}

void TVideoRecordControlSink::FrameToFilter(const QImage& Frame, std::int64_t FrameStartTime,
                                            std::int64_t FrameEndTime) {
  if (VideoRecordControl.IsPlaying())
    VideoRecordControl.InputBMP(Frame, FrameStartTime, FrameEndTime);
}

void TVideoRecordControlSink::SetVideoTime(std::int64_t FrameStartTime, std::int64_t FrameEndTime) {
  VideoRecordControl.SetVideoTime(FrameStartTime, FrameEndTime);
}
