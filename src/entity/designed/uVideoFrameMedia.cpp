/*
 * Implements the shared parts of a frame snapshot: the class-name match used to reuse cached
 * snapshots, and two bitmap paints that draw the media and its border into the output frame, each
 * clipped to its own region.
 */
#include "uVideoFrameMedia.h"

#include <QPainter>

TVideoFrameMedia::TVideoFrameMedia(QString aMediaFrameClassName)
    : MediaFrameClassName(std::move(aMediaFrameClassName)),
      MeadiaBMP(0, 0, QImage::Format_RGB32),
      BorderBMP(0, 0, QImage::Format_RGB32) {}

bool TVideoFrameMedia::IsClass(const QString& aClassName) const {
  // " TVideoFrameMedia__PIC" matches "tvideoframemedia__pic".
  return MediaFrameClassName.trimmed().compare(aClassName.trimmed(), Qt::CaseInsensitive) == 0;
}

void TVideoFrameMedia::RenderMediaBMP(QImage& VideoDCBMP) const {
  if (VideoDCBMP.isNull() || MeadiaBMP.isNull() || MediaRgn.isEmpty()) return;
  QPainter painter(&VideoDCBMP);
  painter.setClipRegion(MediaRgn);
  painter.drawImage(MediaRect.topLeft(), MeadiaBMP);
}

void TVideoFrameMedia::RenderBorder(QImage& VideoDCBMP) const {
  if (!EnableMediaFrame || VideoDCBMP.isNull() || BorderBMP.isNull() || BorderRgn.isEmpty()) return;
  QPainter painter(&VideoDCBMP);
  painter.setClipRegion(BorderRgn);
  painter.drawImage(BorderRect.topLeft(), BorderBMP);
}
