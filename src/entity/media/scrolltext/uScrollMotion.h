#pragma once

#include <cstdint>

#include "entity/media/scrolltext/uScrollDirect.h"

// Where a scrolling text stands after a number of steps: the text moves
// Step pixels a step and, once it has left the label, starts again from
// the opposite edge. A pure function of the step count, so the design
// panel and every sampled frame agree on the position for the same moment.
struct TScrollMotion {
  // One step every StepPeriodMs of play time, on the design panel and in
  // recordings alike. It is the sampler's period: a recording shows one new
  // position per sampled frame, and the design panel previews exactly the
  // pace that will be recorded. (The label's stored Interval is kept in
  // files but no longer paces anything.)
  static constexpr int StepPeriodMs = 30;

  std::int32_t Direct = sdLeft;
  int Step = 3;
  int TxtWidth = 0;
  int TxtHeight = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;

  // One step from Pos.
  int Next(int Pos) const;
  // The position after Steps steps from 0 (the reset position).
  int PositionAfter(std::int64_t Steps) const;
  // The steps taken after Ms milliseconds of play.
  static std::int64_t StepsAt(std::int64_t Ms) { return Ms <= 0 ? 0 : Ms / StepPeriodMs; }
};
