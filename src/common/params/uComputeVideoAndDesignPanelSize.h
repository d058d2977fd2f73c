#pragma once

// Which of the four sizes the user has just changed.
enum class TComputeVideoAndDesignPanelSizeType {
  VideoWidthType,
  VideoHeightType,
  DesignPanelWidthType,
  DesignPanelHeightType
};

// Keeps the design panel in the proportions of the video: every size is
// rounded down to a multiple of 4, then the panel dimension the user did not
// touch follows the video's aspect ratio. The video size itself only gets the
// rounding. Read the four fields after Compute.
class TComputeVideoAndDesignPanelSize {
 public:
  void Compute(int aVideoWidth, int aVideoHeight, int aDesignPanelWidth, int aDesignPanelHeight,
               TComputeVideoAndDesignPanelSizeType ComputeVideoAndDesignPanelSizeType);

  int DesignPanelWidth = 0;
  int DesignPanelHeight = 0;
  int VideoWidth = 0;
  int VideoHeight = 0;
};
