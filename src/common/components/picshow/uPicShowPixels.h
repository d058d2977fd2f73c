#pragma once

#include <QImage>
#include <QRgb>
#include <algorithm>

// Scanline work shared by the transition families. Every picture here is
// Format_RGB32 and all pictures of one call have the same size.
class TPicShowPixels {
 public:
  // A blended with B; Weight is B's share, 0 to 256.
  static QRgb Mix(QRgb A, QRgb B, int Weight) {
    const auto channel = [Weight](int a, int b) { return a + (((b - a) * Weight) >> 8); };
    return qRgb(channel(qRed(A), qRed(B)), channel(qGreen(A), qGreen(B)),
                channel(qBlue(A), qBlue(B)));
  }
  // Share T (0 to 1) as a Mix weight.
  static int Weight(double T) { return std::clamp(static_cast<int>(T * 256 + 0.5), 0, 256); }
  // The whole of A blended with B at B's share T.
  static QImage Mix(const QImage& A, const QImage& B, double T);
  // A plain picture of To's size.
  static QImage Filled(const QImage& Like, QRgb Colour);
  // Source averaged over square cells of Cell pixels.
  static QImage Pixelate(const QImage& Source, int Cell);

  // Each pixel turns from From to To when the course T passes its moment
  // Field(x, y) (0 to 1, taken at the pixel's centre). With a Feather the
  // pixel blends over that share of the course instead of switching, and the
  // course is stretched so that T = 0 still shows From and T = 1 shows To.
  template <class TField>
  static QImage Reveal(const QImage& From, const QImage& To, double T, double Feather,
                       TField&& Field);
};

template <class TField>
QImage TPicShowPixels::Reveal(const QImage& From, const QImage& To, double T, double Feather,
                              TField&& Field) {
  QImage out(To.size(), QImage::Format_RGB32);
  const int width = To.width();
  const double edge = T * (1 + Feather);
  for (int y = 0; y < To.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(From.constScanLine(y));
    const auto* to = reinterpret_cast<const QRgb*>(To.constScanLine(y));
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    const double py = y + 0.5;
    for (int x = 0; x < width; ++x) {
      const double moment = Field(x + 0.5, py);
      if (Feather <= 0) {
        line[x] = moment < T ? to[x] : from[x];
        continue;
      }
      const double share = (edge - moment) / Feather;
      line[x] = share <= 0 ? from[x] : share >= 1 ? to[x] : Mix(from[x], to[x], Weight(share));
    }
  }
  return out;
}
