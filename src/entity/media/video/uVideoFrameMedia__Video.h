#pragma once

#include "entity/designed/uVideoFrameMedia.h"

// The video's snapshot: the picture the player last delivered, drawn over
// the media's content rectangle (stretched when the media was resized
// since the picture was scaled), then the border.
class TVideoFrameMedia__Video : public TVideoFrameMedia {
 public:
  TVideoFrameMedia__Video() : TVideoFrameMedia(QStringLiteral("TVideoFrameMedia__Video")) {}
  void Render(QImage& VideoDCBMP) override;
};
