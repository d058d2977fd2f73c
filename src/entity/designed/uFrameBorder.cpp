/*
 * Works out and paints a media frame's border from plain rectangles. The content rectangle is the
 * frame inset by the border width, and the border is the frame less that content. A solid border
 * paints only a line up to three pixels wide along the frame edge and leaves the rest of the ring
 * see-through. Fill paints the whole ring in the colour, and texture paints the loaded picture
 * over the ring, or nothing when no picture loaded. DrawBorder clips the painter to the painted
 * region before filling the whole frame rectangle.
 */
#include "entity/designed/uFrameBorder.h"

#include <QPainter>
#include <algorithm>

#include "common/components/drawing/uDrawGraphEx.h"

namespace {
QColor BgrToColor(std::int32_t Value) {
  // Only the colour bytes of 0x00BBGGRR; a border colour is never a system colour.
  const auto bgr = static_cast<std::uint32_t>(Value);
  // Example: 0x0000FF00 gives red 0, green 255 and blue 0; the top byte is ignored.
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
}  // namespace

void TFrameBorder::SetFrameBorderTexturePic(const QString& Path) {
  FTexturePic = Path;
  FTextureImage = TDrawGraphEx::LoadFromFile(Path).Image;
}

int TFrameBorder::GetBorderWidth(int PanelWidth) const {
  if (FrameBorderStyle == fbsNone) return 0;
  // Example: width 5 in a panel 3 wide gives 3, and a negative stored width gives 0.
  return std::clamp(FrameBorderWidth, 0, std::max(PanelWidth, 0));
}

int TFrameBorder::GetPenWidth(int BorderWidth) {
  if (BorderWidth <= 0) return 0;
  return std::min(BorderWidth, 3);
}

QRect TFrameBorder::GetMediaConRect(const QRect& FrameRect) const {
  const int width = GetBorderWidth(FrameRect.width());
  // Example: frame (0,0,100,50) with width 5 gives content (5,5,90,40); a width over half the
  // frame leaves empty content.
  return QRect(FrameRect.left() + width, FrameRect.top() + width,
               std::max(FrameRect.width() - 2 * width, 0),
               std::max(FrameRect.height() - 2 * width, 0));
}

QRegion TFrameBorder::GetBorderRgn(const QRect& FrameRect) const {
  return QRegion(FrameRect).subtracted(QRegion(GetMediaConRect(FrameRect)));
}

QRegion TFrameBorder::GetBorderTransparentRgn(const QRect& FrameRect) const {
  if (FrameBorderStyle != fbsSolid) return {};
  const int pen = GetPenWidth(GetBorderWidth(FrameRect.width()));
  // Example: width 10 gives pen 3, so the see-through ring is 7 pixels wide between the line and
  // the content.
  const QRect inner = FrameRect.adjusted(pen, pen, -pen, -pen);
  if (inner.isEmpty()) return {};
  return QRegion(inner).subtracted(QRegion(GetMediaConRect(FrameRect)));
}

QRegion TFrameBorder::GetPaintedBorderRgn(const QRect& FrameRect) const {
  switch (FrameBorderStyle) {
    case fbsSolid:
      return GetBorderRgn(FrameRect).subtracted(GetBorderTransparentRgn(FrameRect));
    case fbsFill:
      return GetBorderRgn(FrameRect);
    case fbsTexture:
      return FTextureImage.isNull() ? QRegion() : GetBorderRgn(FrameRect);
    case fbsNone:
      break;
  }
  return {};
}

void TFrameBorder::DrawBorder(QPainter& Painter, const QRect& FrameRect) const {
  const QRegion painted = GetPaintedBorderRgn(FrameRect);
  if (painted.isEmpty()) return;
  Painter.save();
  Painter.setClipRegion(painted, Qt::IntersectClip);
  if (FrameBorderStyle == fbsTexture)
    TDrawGraphEx::Paint_Texture(Painter, FTextureImage, FrameRect);
  else
    Painter.fillRect(FrameRect, BgrToColor(FrameBorderColor));
  Painter.restore();
}

QImage TFrameBorder::PaintBorderBmp(const QSize& FrameSize) const {
  if (FrameSize.isEmpty() || GetPaintedBorderRgn(QRect(QPoint(0, 0), FrameSize)).isEmpty())
    return {};
  QImage bmp(FrameSize, QImage::Format_RGB32);
  bmp.fill(Qt::black);
  QPainter painter(&bmp);
  DrawBorder(painter, QRect(QPoint(0, 0), FrameSize));
  return bmp;
}
