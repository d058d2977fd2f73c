#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

// The drawing helpers every visual media uses: copies, tiled texture fills,
// high-quality resampling and the loading of picture files, which come from
// projects and so are not trusted.
class TDrawGraphEx {
 public:
  // What loading a picture file gave: the picture as Format_RGB32 with
  // transparent pixels laid onto black, or a null image and why.
  struct TPicture {
    QImage Image;
    QString Error;
    bool IsOk() const { return !Image.isNull(); }
  };

  // Pictures larger than this are refused instead of decoded.
  static constexpr int MaxPictureSide = 16384;
  static constexpr int PictureAllocationLimitMB = 256;

  // Dest becomes a copy of Source (same size, Format_RGB32).
  static void CopyBmp(const QImage& Source, QImage& Dest);
  // Copies a region of Source's own size from (SourceX, SourceY) into Dest
  // at (DestX, DestY), 400 x 400 pixels at a time.
  static void CopyBmp_SplitMode(const QImage& Source, QImage& Dest, int SourceX, int SourceY,
                                int DestX, int DestY);
  // Fills DrawRect with Texture repeated from DrawRect's top-left.
  static void Paint_Texture(QPainter& Painter, const QImage& Texture, const QRect& DrawRect);
  // Loads a picture file: only a regular file, within the size and
  // allocation limits; icons (".ico" in any case) and every other format Qt
  // decodes.
  static TPicture LoadFromFile(const QString& Path);
  // Bicubic resampling to Width x Height (libswscale).
  static QImage StretchPic_HighQuality(const QImage& Picture, int Width, int Height);
  // A picture as a picture control shows it at Size (Format_RGB32): size
  // model 0 stretched with high quality, any other value unscaled from the
  // top-left on white, cut off at the edge.
  static QImage PreparePicture(const QImage& Picture, const QSize& Size, int SizeModel);
};
