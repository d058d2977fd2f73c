#pragma once

#include <atomic>
#include <cstdint>

// Measures the output rate in frames per second over spans of at least half
// a second of frame time.
class TDrawBMPSpeed {
 public:
  // Counts one output frame with its start time (100 ns).
  void DrawBMP(std::int64_t FrameTime);

  std::int64_t StartFrameTime = 0;
  std::int64_t SampleTime = 5000000;  // 0.5 s
  std::int64_t FrameCount = 0;
  // Read by the media threads that choose their picture quality from it.
  std::atomic<std::int32_t> VDrawBMP{0};
};
