#pragma once

#include <algorithm>
#include <cstdint>

// The pause of automatic flipping and playing, in seconds, as every media,
// row and editor takes it: 1 s to 3600 s. Zero would change on every tick,
// and a huge value overflows the milliseconds it is multiplied to.
struct TPauseTime {
  static constexpr std::int32_t Min = 1;
  static constexpr std::int32_t Max = 3600;

  static std::int32_t Clamp(std::int64_t Seconds) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(Seconds, Min, Max));
  }
  static std::int64_t Ms(std::int64_t Seconds) { return std::int64_t{Clamp(Seconds)} * 1000; }
};
