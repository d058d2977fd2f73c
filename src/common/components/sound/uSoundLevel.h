#pragma once

#include <cstdint>

// The sound level of the players' volume bars, 0 (silent) to 10000 (full),
// and what it means to the ear: the volume in hundredths of a decibel,
// Round(ln(level + 1) x 1085.73) - 10000, so 10000 is 0 dB, 4500 is
// -8.67 dB and 2500 is -15.05 dB. A level outside the bar's range is taken
// as the nearest end, so nothing downstream ever sees the logarithm of a
// negative number.
class TSoundLevel {
 public:
  static constexpr std::int32_t Min = 0;
  static constexpr std::int32_t Max = 10000;
  // The level a player starts at.
  static constexpr std::int32_t Default = 4500;
  // The volume in hundredths of a dB that means silence.
  static constexpr std::int32_t SilentVolume = -10000;

  static std::int32_t Clamp(std::int64_t Level);
  // Hundredths of a dB, -10000 to 0.
  static std::int32_t ToVolume(std::int64_t Level);
  // The gain in dB; minus infinity (silence) at level 0.
  static double ToGainDb(std::int64_t Level);
};
