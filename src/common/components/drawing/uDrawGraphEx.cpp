/*
 * Image helpers for drawing: copying, tiled copying, texture fills, loading a picture file into an
 * opaque RGB32 image, and scaling or placing a picture at a target size. LoadFromFile checks the
 * path, the file type and the picture's size before and after decoding. It reports every refusal
 * as a message in TPicture.Error with an empty image.
 */
#include "common/components/drawing/uDrawGraphEx.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "common/components/uStringEx.h"
#include "platform/av/uImageScaler.h"

namespace {
constexpr int kCopyTile = 400;
}

void TDrawGraphEx::CopyBmp(const QImage& Source, QImage& Dest) {
  Dest = Source.convertToFormat(QImage::Format_RGB32);
  // A real copy: Dest may be painted into while Source is still shared.
  Dest.detach();
}

void TDrawGraphEx::CopyBmp_SplitMode(const QImage& Source, QImage& Dest, int SourceX, int SourceY,
                                     int DestX, int DestY) {
  if (Source.isNull() || Dest.isNull()) return;
  QPainter painter(&Dest);
  // Source mode copies the pixels, alpha included, instead of blending them over what Dest already
  // holds.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  // Tiles are 400 pixels a side, counted rounding up: a 1000×300 source gives 3 columns and 1 row.
  const int columns = (Source.width() + kCopyTile - 1) / kCopyTile;
  const int rows = (Source.height() + kCopyTile - 1) / kCopyTile;
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const QRect tile(i * kCopyTile, j * kCopyTile, kCopyTile, kCopyTile);
      painter.drawImage(QPoint(DestX + tile.x(), DestY + tile.y()), Source,
                        tile.translated(SourceX, SourceY));
    }
  }
}

void TDrawGraphEx::Paint_Texture(QPainter& Painter, const QImage& Texture, const QRect& DrawRect) {
  if (Texture.isNull() || DrawRect.isEmpty()) return;
  QBrush brush(Texture);
  // The brush is shifted to the rectangle's corner, so the texture's first tile starts at
  // DrawRect's top-left rather than at the painter's origin.
  brush.setTransform(QTransform::fromTranslate(DrawRect.left(), DrawRect.top()));
  Painter.fillRect(DrawRect, brush);
}

TDrawGraphEx::TPicture TDrawGraphEx::LoadFromFile(const QString& Path) {
  TPicture result;
  const QString path = Path.trimmed();
  if (path.isEmpty()) {
    result.Error = QStringLiteral("没有指定图片文件");
    return result;
  }
  const QFileInfo info(path);
  // The path comes from a project file: shown escaped, it stays one line.
  const QString shown = TStringEx::Printable(path);
  if (!info.exists()) {
    result.Error = QStringLiteral("图片文件不存在: %1").arg(shown);
    return result;
  }
  // Devices, pipes and folders are refused before anything opens them: a
  // pipe would block the reader for good.
  if (!info.isFile()) {
    result.Error = QStringLiteral("图片文件不是普通文件: %1").arg(shown);
    return result;
  }
  QImageReader reader(path);
  reader.setAllocationLimit(PictureAllocationLimitMB);
  // The size in the file's header is checked before decoding, so an oversized picture is refused
  // without being decoded. An invalid size, unknown from the header, falls through to the check
  // after reading.
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > MaxPictureSide || size.height() > MaxPictureSide)) {
    result.Error = QStringLiteral("图片太大: %1").arg(shown);
    return result;
  }
  const QImage decoded = reader.read();
  if (decoded.isNull()) {
    result.Error = QStringLiteral("图片无法读取: %1 (%2)").arg(shown, reader.errorString());
    return result;
  }
  if (decoded.width() > MaxPictureSide || decoded.height() > MaxPictureSide) {
    result.Error = QStringLiteral("图片太大: %1").arg(shown);
    return result;
  }
  // Transparent pixels are laid onto black, as the pictures are shown in
  // frames.
  QImage picture(decoded.size(), QImage::Format_RGB32);
  picture.fill(Qt::black);
  {
    // The painter lives only in this block, so painting has ended before the picture is handed
    // out.
    QPainter painter(&picture);
    painter.drawImage(0, 0, decoded);
  }
  result.Image = picture;
  return result;
}

QImage TDrawGraphEx::StretchPic_HighQuality(const QImage& Picture, int Width, int Height) {
  return TImageScaler::Scale(Picture, Width, Height, TImageScaler::TQuality::Bicubic);
}

QImage TDrawGraphEx::PreparePicture(const QImage& Picture, const QSize& Size, int SizeModel) {
  if (Picture.isNull() || Size.isEmpty()) return {};
  // SizeModel 0 stretches the picture to Size. Any other value places it unscaled at the top-left
  // of a white canvas and crops whatever goes beyond.
  if (SizeModel == 0) return StretchPic_HighQuality(Picture, Size.width(), Size.height());
  QImage prepared(Size, QImage::Format_RGB32);
  prepared.fill(Qt::white);
  QPainter painter(&prepared);
  painter.drawImage(0, 0, Picture);
  return prepared;
}
