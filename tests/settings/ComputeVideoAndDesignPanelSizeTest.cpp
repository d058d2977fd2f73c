/*
 * Runs TComputeVideoAndDesignPanelSize::Compute over a table of sizes and checks all four outputs
 * of each row. The Type tells which dimension was just edited. Going by the rows, the video and
 * panel sides come out rounded down to multiples of 4 (550 becomes 548), and the panel's other
 * side is derived from the video's proportions.
 */
#include <gtest/gtest.h>

#include "common/params/uComputeVideoAndDesignPanelSize.h"

namespace {

using TType = TComputeVideoAndDesignPanelSizeType;

// One row: the input sizes, which one changed, and the four expected results.
struct TComputeCase {
  const char* What;
  int VideoWidth, VideoHeight, DesignWidth, DesignHeight;
  TType Type;
  int ExpVideoWidth, ExpVideoHeight, ExpDesignWidth, ExpDesignHeight;
};

// When the video width or the panel height changed, the panel height is kept and the width
// derived. When the video height or the panel width changed, the panel width is kept (577 rounds
// to 576) and the height derived. With a zero video side, the panel is only rounded down.
TEST(ComputeVideoAndDesignPanelSize, FollowsTheVideoProportions) {
  const TComputeCase cases[] = {
      // 4 × trunc(480 × 548 / 320 / 4) = 4 × trunc(205.5)
      {"video width changed", 550, 320, 576, 480, TType::VideoWidthType, 548, 320, 820, 480},
      {"panel height changed", 550, 320, 576, 480, TType::DesignPanelHeightType, 548, 320, 820,
       480},
      // 4 × trunc(576 × 320 / 548 / 4) = 4 × trunc(84.09)
      {"video height changed", 550, 320, 576, 480, TType::VideoHeightType, 548, 320, 576, 336},
      {"panel width changed", 550, 320, 577, 483, TType::DesignPanelWidthType, 548, 320, 576, 336},
      {"already proportional", 640, 480, 800, 600, TType::VideoWidthType, 640, 480, 800, 600},
      // 4 × trunc(100000 × 100000 / 100000 / 4): the product does not fit 32 bits.
      {"product beyond 32 bits", 100000, 100000, 100000, 100000, TType::VideoWidthType, 100000,
       100000, 100000, 100000},
      {"zero video height", 550, 0, 577, 481, TType::VideoWidthType, 548, 0, 576, 480},
      {"zero video width", 0, 320, 577, 481, TType::VideoHeightType, 0, 320, 576, 480},
      {"sizes below 4 round to zero", 3, 3, 601, 401, TType::DesignPanelHeightType, 0, 0, 600, 400},
      {"zero panel", 550, 320, 0, 0, TType::VideoWidthType, 548, 320, 0, 0},
  };
  for (const TComputeCase& c : cases) {
    SCOPED_TRACE(c.What);
    // A fresh object per row, so nothing from an earlier row can affect the next.
    TComputeVideoAndDesignPanelSize compute;
    compute.Compute(c.VideoWidth, c.VideoHeight, c.DesignWidth, c.DesignHeight, c.Type);
    EXPECT_EQ(compute.VideoWidth, c.ExpVideoWidth);
    EXPECT_EQ(compute.VideoHeight, c.ExpVideoHeight);
    EXPECT_EQ(compute.DesignPanelWidth, c.ExpDesignWidth);
    EXPECT_EQ(compute.DesignPanelHeight, c.ExpDesignHeight);
  }
}

}  // namespace
