#pragma once

#include <cstdint>

#include "entity/designed/uVideoFrameMedia.h"

// The whiteboard's snapshot: the whole frame in its colour, or its picture
// at the page's top-left where the page is not covered.
class TVideoFrameMedia_WhiteBoard : public TVideoFrameMedia {
 public:
  TVideoFrameMedia_WhiteBoard() : TVideoFrameMedia(QStringLiteral("TVideoFrameMedia_WhiteBoard")) {}
  void Render(QImage& VideoDCBMP) override;

  std::int32_t BackGroundColor = 0xFFFFFF;  // 0x00BBGGRR
  bool IsBackGroundColorModel = true;
};
