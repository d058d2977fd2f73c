/*
 * Passes each frame sink call straight to the wrapped recorder, with the picture and its start and
 * end times unchanged. The sink adds no state or checks of its own.
 */
#include "uVideoRecordControlSink.h"

#include "business/show/live/uVideoRecordControl.h"

void TVideoRecordControlSink::FrameToFilter(const QImage& Frame, std::int64_t FrameStartTime,
                                            std::int64_t FrameEndTime) {
  // The recorder checks under its own lock that it is recording.
  VideoRecordControl.InputBMP(Frame, FrameStartTime, FrameEndTime);
}

void TVideoRecordControlSink::VideoDCToFilter(std::int64_t FrameStartTime,
                                              std::int64_t FrameEndTime) {
  VideoRecordControl.VideoDCToFilter(FrameStartTime, FrameEndTime);
}

void TVideoRecordControlSink::SetVideoTime(std::int64_t FrameStartTime, std::int64_t FrameEndTime) {
  VideoRecordControl.SetVideoTime(FrameStartTime, FrameEndTime);
}
