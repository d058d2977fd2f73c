/*
 * Whole-picture helpers for the transitions: a cross-fade built on the per-pixel Mix, a plain
 * fill, and a mosaic that averages square cells row of cells by row of cells.
 */
#include "common/components/picshow/uPicShowPixels.h"

#include <vector>

QImage TPicShowPixels::Mix(const QImage& A, const QImage& B, double T) {
  QImage out(B.size(), QImage::Format_RGB32);
  // T is turned into an integer weight once, so each pixel blends with integer shifts.
  const int weight = Weight(T);
  for (int y = 0; y < B.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(A.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(B.constScanLine(y));
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < B.width(); ++x) line[x] = Mix(a[x], b[x], weight);
  }
  return out;
}

QImage TPicShowPixels::Filled(const QImage& Like, QRgb Colour) {
  QImage out(Like.size(), QImage::Format_RGB32);
  out.fill(Colour);
  return out;
}

QImage TPicShowPixels::Pixelate(const QImage& Source, int Cell) {
  // Cells of one pixel or less leave the picture as it is.
  if (Cell <= 1) return Source;
  const int width = Source.width();
  const int height = Source.height();
  QImage out(Source.size(), QImage::Format_RGB32);
  // One row of cells at a time: sum the cells' pixels, then paint their means.
  const int cells = (width + Cell - 1) / Cell;
  std::vector<qint64> sums(static_cast<size_t>(cells) * 3);
  for (int top = 0; top < height; top += Cell) {
    const int bottom = std::min(top + Cell, height);
    std::fill(sums.begin(), sums.end(), 0);
    for (int y = top; y < bottom; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(Source.constScanLine(y));
      for (int x = 0; x < width; ++x) {
        qint64* sum = &sums[static_cast<size_t>(x / Cell) * 3];
        sum[0] += qRed(line[x]);
        sum[1] += qGreen(line[x]);
        sum[2] += qBlue(line[x]);
      }
    }
    std::vector<QRgb> means(static_cast<size_t>(cells));
    for (int c = 0; c < cells; ++c) {
      // count is the real pixel count of a clipped edge cell, so its mean is not pulled toward
      // black.
      const qint64 count = (std::min((c + 1) * Cell, width) - c * Cell) * (bottom - top);
      const qint64* sum = &sums[static_cast<size_t>(c) * 3];
      means[static_cast<size_t>(c)] =
          qRgb(int(sum[0] / count), int(sum[1] / count), int(sum[2] / count));
    }
    for (int y = top; y < bottom; ++y) {
      auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
      for (int x = 0; x < width; ++x) line[x] = means[static_cast<size_t>(x / Cell)];
    }
  }
  return out;
}
