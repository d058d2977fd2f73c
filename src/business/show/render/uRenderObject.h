#pragma once

#include <QImage>
#include <cstdint>

enum TRenderObjectState { troIdle = 0, troRenderOver = 1 };

// A frame's place in sample order from sampling until it is composed. Guarded
// by TRenderData's csRenderObjectQueueManagment.
struct TRenderObject {
  QImage VideoDCBMP;
  TRenderObjectState WorkState = troIdle;
  // Composing failed: the slot is finished but has no picture to output.
  bool IsRenderFailed = false;
  std::int64_t SampleID = -1;
  std::int64_t FrameStartTime = 0;
  std::int64_t FrameEndTime = 0;
};
