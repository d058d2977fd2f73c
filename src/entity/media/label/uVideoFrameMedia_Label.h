#pragma once

#include <QFont>
#include <QString>
#include <cstdint>

#include "entity/designed/uVideoFrameMedia.h"

// The label's part of one output frame: its caption on one line at the
// top left of the media, in the label's own font, on its background colour
// or see-through.
class TVideoFrameMedia_Label : public TVideoFrameMedia {
 public:
  TVideoFrameMedia_Label() : TVideoFrameMedia(QStringLiteral("TVideoFrameMedia_Label")) {}

  void Render(QImage& VideoDCBMP) override;

  QString Text;
  QFont Font;
  std::int32_t FontColor = 0;
  std::int32_t BackgroundColor = 0;
};
