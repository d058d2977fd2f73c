#include "uComputeVideoAndDesignPanelSize.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

int RoundDownTo4(int value) {
  return value / 4 * 4;
}

// 4 × truncation of (side × numerator / denominator / 4). The product is
// exact in 64 bits, where a 32-bit one would wrap on absurd sizes; a zero
// denominator leaves the side as it is instead of dividing by zero.
int Proportional(int side, int numerator, int denominator, int unchanged) {
  if (denominator == 0) return unchanged;
  const double product = static_cast<double>(std::int64_t{side} * numerator);
  const double quarters = std::trunc(product / denominator / 4);
  constexpr double csLimit = std::numeric_limits<int>::max() / 4;
  if (quarters > csLimit) return std::numeric_limits<int>::max() / 4 * 4;
  if (quarters < -csLimit) return -(std::numeric_limits<int>::max() / 4 * 4);
  return 4 * static_cast<int>(quarters);
}

}  // namespace

void TComputeVideoAndDesignPanelSize::Compute(
    int aVideoWidth, int aVideoHeight, int aDesignPanelWidth, int aDesignPanelHeight,
    TComputeVideoAndDesignPanelSizeType ComputeVideoAndDesignPanelSizeType) {
  VideoWidth = RoundDownTo4(aVideoWidth);
  VideoHeight = RoundDownTo4(aVideoHeight);
  DesignPanelWidth = RoundDownTo4(aDesignPanelWidth);
  DesignPanelHeight = RoundDownTo4(aDesignPanelHeight);

  switch (ComputeVideoAndDesignPanelSizeType) {
    case TComputeVideoAndDesignPanelSizeType::VideoWidthType:
    case TComputeVideoAndDesignPanelSizeType::DesignPanelHeightType:
      DesignPanelWidth = Proportional(DesignPanelHeight, VideoWidth, VideoHeight, DesignPanelWidth);
      break;
    case TComputeVideoAndDesignPanelSizeType::VideoHeightType:
    case TComputeVideoAndDesignPanelSizeType::DesignPanelWidthType:
      DesignPanelHeight =
          Proportional(DesignPanelWidth, VideoHeight, VideoWidth, DesignPanelHeight);
      break;
  }
}
