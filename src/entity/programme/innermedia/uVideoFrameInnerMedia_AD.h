#pragma once

#include <QImage>
#include <QRect>

#include "entity/designed/uVideoFrameMedia.h"

// The advertising strip in one output frame: the strip's picture as drawn at
// the time of the sample, placed under the programme picture.
class TVideoFrameInnerMedia_AD : public TVideoFrameMedia {
 public:
  static constexpr const char* csClassName = "TVideoFrameInnerMedia_AD";

  TVideoFrameInnerMedia_AD() : TVideoFrameMedia(QString::fromLatin1(csClassName)) {}

  static void Register(TVideoFrameMediaRegistry& Registry);

  void Render(QImage& VideoDCBMP) override;

  // Where the strip lies in the frame.
  QRect Target;
  // Shared with the strip, never written while shared.
  QImage Picture;
};
