/*
 * Draws the label into a frame: the background fill unless transparent, then the caption, clipped
 * to the media rectangle and its region if set.
 */
#include "entity/media/label/uVideoFrameMedia_Label.h"

#include <QPainter>

#include "common/components/drawing/uColorRef.h"
#include "entity/media/text/uVideoFrameMedia_Text.h"

void TVideoFrameMedia_Label::Render(QImage& VideoDCBMP) {
  if (VideoDCBMP.isNull() || MediaRect.isEmpty()) return;
  {
    QPainter painter(&VideoDCBMP);
    painter.setClipRect(MediaRect);
    if (!MediaRgn.isEmpty()) painter.setClipRegion(MediaRgn, Qt::IntersectClip);
    if (!IsTransparent) painter.fillRect(MediaRect, TColorRef::ToQColor(BackgroundColor));
    // Its own font, always: never whatever a media drawn before left set.
    TVideoFrameMedia_Text::DrawText(painter, MediaRect, Text, Font, FontColor, false);
  }
  // The painter's scope ends first, so the border is drawn on the image without the caption's
  // clip.
  RenderBorder(VideoDCBMP);
}
