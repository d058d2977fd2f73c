#pragma once

#include "entity/designed/uVideoFrameMedia.h"
#include "entity/media/soundspectrum/uTTSACSSoundSpectrum.h"

// The spectrum's part of one output frame: the band values and the look
// as they were when sampled, drawn as columns straight onto the frame (no
// background of its own), then the border.
class TVideoFrameMedia__SoundSpectrum : public TVideoFrameMedia {
 public:
  TVideoFrameMedia__SoundSpectrum()
      : TVideoFrameMedia(QStringLiteral("TVideoFrameMedia__SoundSpectrum")) {}

  void Render(QImage& VideoDCBMP) override;

  TTSACSSoundSpectrum::TValues Values{};
  TTSACSSoundSpectrum::TParameters Parameters;
};
