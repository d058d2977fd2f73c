/*
 * Maps a volume-bar level to hundredths of a decibel and to a gain in dB, clamping the level into
 * the bar's range first.
 */
#include "common/components/sound/uSoundLevel.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::int32_t TSoundLevel::Clamp(std::int64_t Level) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(Level, Min, Max));
}

std::int32_t TSoundLevel::ToVolume(std::int64_t Level) {
  const double level = Clamp(Level);
  const auto volume = static_cast<std::int32_t>(std::lround(std::log(level + 1.0) * 1085.73));
  // e.g. level 0 gives ln 1 = 0 and a volume of -10000, which ToGainDb turns into minus infinity.
  return std::clamp(volume - 10000, SilentVolume, 0);
}

double TSoundLevel::ToGainDb(std::int64_t Level) {
  const std::int32_t volume = ToVolume(Level);
  if (volume <= SilentVolume) return -std::numeric_limits<double>::infinity();
  return volume / 100.0;
}
