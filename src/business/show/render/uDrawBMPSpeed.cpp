/*
 * Counts output frames and, once at least half a second of frame time has passed, turns the count
 * into frames per second.
 */
#include "uDrawBMPSpeed.h"

void TDrawBMPSpeed::DrawBMP(std::int64_t FrameTime) {
  ++FrameCount;
  const std::int64_t span = FrameTime - StartFrameTime;
  if (span < SampleTime || span <= 0) return;
  VDrawBMP = static_cast<std::int32_t>(static_cast<double>(FrameCount) / (span / 10000000.0));
  FrameCount = 0;
  StartFrameTime = FrameTime;
}
