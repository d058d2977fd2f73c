/*
 * Draws the last picture over the content rectangle. It copies the picture when the sizes match
 * and otherwise stretches it, clipped to the media region. The border is drawn even when there is
 * no picture.
 */
#include "entity/media/video/uVideoFrameMedia__Video.h"

#include <QPainter>

void TVideoFrameMedia__Video::Render(QImage& VideoDCBMP) {
  if (!MeadiaBMP.isNull() && !MediaRgn.isEmpty() && !VideoDCBMP.isNull()) {
    if (MeadiaBMP.size() == MediaRect.size()) {
      RenderMediaBMP(VideoDCBMP);
    } else {
      QPainter painter(&VideoDCBMP);
      painter.setClipRegion(MediaRgn);
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(MediaRect, MeadiaBMP);
    }
  }
  RenderBorder(VideoDCBMP);
}
