#pragma once

#include <QImage>
#include <cstdint>

// A composed frame waiting for output. It holds its own picture, so the ring
// frame it came from is free again at once.
struct TDrawBMPObject {
  std::int64_t FrameStartTime = 0;
  std::int64_t FrameEndTime = 0;
  QImage VideoDCBMP;
  std::int64_t SampleID = -1;
};
