/*
 * Draws the whiteboard snapshot: the whole frame filled with its colour, or its picture from the
 * top-left, clipped to MediaRgn.
 */
#include "entity/media/whiteboard/uVideoFrameMedia_WhiteBoard.h"

#include <QPainter>

#include "common/components/drawing/uColorRef.h"

void TVideoFrameMedia_WhiteBoard::Render(QImage& VideoDCBMP) {
  if (IsBackGroundColorModel) {
    VideoDCBMP.fill(TColorRef::ToQColor(BackGroundColor));
    return;
  }
  if (MeadiaBMP.isNull() || MediaRgn.isEmpty()) return;
  QPainter painter(&VideoDCBMP);
  painter.setClipRegion(MediaRgn);
  painter.drawImage(0, 0, MeadiaBMP);
}
