/*
 * Draws the scrolling text into an output frame, clipped to the given rectangle.
 */
#include "entity/media/scrolltext/uVideoFrameMedia_ScrollText.h"

#include <QPainter>

void TVideoFrameMedia_ScrollText::DrawContentText(QImage& Target, const QRect& Rect,
                                                  const QRect& Clip) {
  // An empty text, an empty clip or a null target draws nothing.
  if (Target.isNull() || Text.isEmpty() || Clip.isEmpty()) return;
  QPainter painter(&Target);
  painter.setClipRect(Clip);
  // In the frame itself the media may be partly covered.
  if (&Target != &MeadiaBMP && !MediaRgn.isEmpty())
    painter.setClipRegion(MediaRgn, Qt::IntersectClip);
  DrawText(painter, Rect, Text, Font, FontColor, WordWrap);
}
