#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <cstdint>

class QPainter;

// Stored as its ordinal 0 to 3.
enum TFrameBorderStyle : std::int32_t { fbsNone = 0, fbsSolid = 1, fbsFill = 2, fbsTexture = 3 };

// The border of a media's frame: the ring between the frame rectangle and
// the content, painted in one of four styles. Everything here works on plain
// rectangles, so the design panel and a face built without one paint the
// same border.
class TFrameBorder {
 public:
  std::int32_t FrameBorderWidth = 1;
  TFrameBorderStyle FrameBorderStyle = fbsNone;
  std::int32_t FrameBorderColor = 0xFF0000;  // 0x00BBGGRR
  // The texture picture; its setter loads it (a missing or unreadable file
  // leaves no texture, and a texture border then paints nothing).
  void SetFrameBorderTexturePic(const QString& Path);
  QString FrameBorderTexturePic() const { return FTexturePic; }
  const QImage& TextureImage() const { return FTextureImage; }

  // The border width in force: the stored width with a style, else 0, and
  // never more than the panel is wide.
  int GetBorderWidth(int PanelWidth) const;
  // The line a solid border draws: 1, 2, or 3 pixels for widths of 3 and up.
  static int GetPenWidth(int BorderWidth);
  // Where the content lies inside the frame rectangle.
  QRect GetMediaConRect(const QRect& FrameRect) const;
  // The frame less the content.
  QRegion GetBorderRgn(const QRect& FrameRect) const;
  // Of a solid border wider than its line: the ring between the line and the
  // content, through which what lies beneath shows. Empty otherwise.
  QRegion GetBorderTransparentRgn(const QRect& FrameRect) const;
  // The part of the border that is painted.
  QRegion GetPaintedBorderRgn(const QRect& FrameRect) const;
  // Paints the border into the frame rectangle.
  void DrawBorder(QPainter& Painter, const QRect& FrameRect) const;
  // The border of a frame of that size on black, as a frame bitmap.
  QImage PaintBorderBmp(const QSize& FrameSize) const;

 private:
  QString FTexturePic;
  QImage FTextureImage;
};
