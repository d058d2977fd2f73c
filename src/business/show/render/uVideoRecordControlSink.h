/*
 * Adapts a recorder to the render engine's frame sink by holding a reference to it. The sink
 * neither owns nor copies the recorder, so the recorder must outlive it.
 */
#pragma once

#include "business/show/render/uIVideoFrameSink.h"

class TVideoRecordControl;

// The render engine's frame sink over a pipeline's recorder.
class TVideoRecordControlSink : public IVideoFrameSink {
 public:
  explicit TVideoRecordControlSink(TVideoRecordControl& aVideoRecordControl)
      : VideoRecordControl(aVideoRecordControl) {}

  void FrameToFilter(const QImage& Frame, std::int64_t FrameStartTime,
                     std::int64_t FrameEndTime) override;
  void VideoDCToFilter(std::int64_t FrameStartTime, std::int64_t FrameEndTime) override;
  void SetVideoTime(std::int64_t FrameStartTime, std::int64_t FrameEndTime) override;

  TVideoRecordControl& VideoRecordControl;
};
