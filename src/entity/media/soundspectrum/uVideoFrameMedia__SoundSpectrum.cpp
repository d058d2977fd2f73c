#include "entity/media/soundspectrum/uVideoFrameMedia__SoundSpectrum.h"

#include <QPainter>

void TVideoFrameMedia__SoundSpectrum::Render(QImage& VideoDCBMP) {
  if (!MediaRgn.isEmpty() && !MediaRect.isEmpty()) {
    // Drawn on a see-through layer of the media's size, so that the visible
    // region clips it.
    QImage layer(MediaRect.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    TTSACSSoundSpectrum::DrawSpectrum(layer, layer.rect(), Values, Parameters);
    QPainter painter(&VideoDCBMP);
    painter.setClipRegion(MediaRgn);
    painter.drawImage(MediaRect.topLeft(), layer);
  }
  RenderBorder(VideoDCBMP);
}
