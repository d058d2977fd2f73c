/*
 * Renders one frame of a motion transition. Render picks a case by the effect row's family, and
 * each case builds the frame from From and To at course T. Most cases copy one picture and paint
 * the other over it through Over, moved or scaled. Interlace instead fills a new picture pixel by
 * pixel. Distances come from Moved, and the direction's StepX and StepY pick which way a picture
 * travels.
 */
#include "common/components/picshow/uPicShowMotions.h"

#include <QPainter>
#include <QRect>
#include <QRectF>
#include <cmath>

namespace {

using F = TPicShowFamily;

// Whole pixels moved so far over a distance of Length pixels.
int Moved(double T, int Length) {
  // Rounds to the nearest pixel; e.g. T = 0.25 over 802 pixels gives lround(200.5) = 201, and T =
  // 1 covers the whole length.
  return static_cast<int>(std::lround(T * Length));
}

// Pictures drawn over a copy of Base.
template <class TDraw>
QImage Over(const QImage& Base, TDraw&& Draw) {
  // Drawing goes onto the copy, so Base is left as it was.
  QImage out = Base.copy();
  {
    // The painter lives in its own block so painting has ended before the image is returned.
    QPainter painter(&out);
    // This smooths the scaled draws of Zoom, Stretch and Squeeze.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Draw(painter);
  }
  return out;
}

// Bands of To slide in over From, even bands from the start side and odd
// bands from the end side of the band's axis.
QImage Interlace(const QImage& From, const QImage& To, double T, int Bands, bool Vertical) {
  const int width = To.width();
  const int height = To.height();
  // A zero or negative band count acts as one band.
  const int bands = std::max(1, Bands);
  // At T = 0 left is the whole length, so every source index falls outside and From shows; at T =
  // 1 left is 0 and To is copied straight.
  const int left = Moved(1 - T, Vertical ? height : width);  // distance still to travel
  QImage out(To.size(), QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(From.constScanLine(y));
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    if (!Vertical) {
      // Row y belongs to band y * bands / height; e.g. 100 rows in 4 bands puts rows 0 to 24 in
      // band 0 (even) and rows 25 to 49 in band 1 (odd).
      const bool even = (y * bands / height) % 2 == 0;
      const auto* to = reinterpret_cast<const QRgb*>(To.constScanLine(y));
      for (int x = 0; x < width; ++x) {
        // Even rows show To shifted left by left pixels and odd rows shifted right; a pixel with
        // no To source keeps From.
        const int source = even ? x + left : x - left;
        line[x] = source >= 0 && source < width ? to[source] : from[x];
      }
      continue;
    }
    for (int x = 0; x < width; ++x) {
      // Vertical bands split the columns the same way and shift To along y, reading To's row
      // source for each pixel.
      const bool even = (x * bands / width) % 2 == 0;
      const int source = even ? y + left : y - left;
      line[x] = source >= 0 && source < height
                    ? reinterpret_cast<const QRgb*>(To.constScanLine(source))[x]
                    : from[x];
    }
  }
  return out;
}

}  // namespace

QImage TPicShowMotions::Render(const TPicShowEffectRow& Effect, const QImage& From,
                               const QImage& To, double T) {
  const int w = To.width();
  const int h = To.height();
  // The step multiplies the moved distance, so its sign picks the direction on each axis and a
  // step of 0 keeps the picture still on that axis.
  const int stepX = TPicShowEffectTable::StepX(Effect.Dir);
  const int stepY = TPicShowEffectTable::StepY(Effect.Dir);
  const int movedX = stepX * Moved(T, w);
  const int movedY = stepY * Moved(T, h);

  switch (Effect.Family) {
    case F::Push:
      return Over(From, [&](QPainter& P) {
        // From moves by the moved distance, and To follows one picture size behind it on the same
        // axis so the two stay joined; e.g. width 800, stepX 1, T 0.25 puts From at x 200 and To
        // at -600.
        P.drawImage(movedX, movedY, From);
        P.drawImage(movedX - stepX * w, movedY - stepY * h, To);
      });
    case F::SlideIn:
      // Only To moves, from one full size back to its place, while From stays still beneath it.
      return Over(From,
                  [&](QPainter& P) { P.drawImage(movedX - stepX * w, movedY - stepY * h, To); });
    case F::SlideOut:
      // To is the still background and From slides off it.
      return Over(To, [&](QPainter& P) { P.drawImage(movedX, movedY, From); });
    case F::Split: {
      // The first half is the left (or top) one; odd sizes give the second the extra pixel.
      const int length = Effect.Vertical ? h : w;
      const int first = length / 2;
      const int second = length - first;
      const QRect firstPart = Effect.Vertical ? QRect(0, 0, w, first) : QRect(0, 0, first, h);
      const QRect secondPart =
          Effect.Vertical ? QRect(0, first, w, second) : QRect(first, 0, second, h);
      const auto at = [&](int Offset) {
        return Effect.Vertical ? QPoint(0, Offset) : QPoint(Offset, 0);
      };
      // Forward opens From outward: the first half moves toward 0 and the second away from first,
      // uncovering To between them.
      if (Effect.Forward)
        return Over(To, [&](QPainter& P) {
          // With length 1 the first half has no pixels and is not drawn.
          if (first > 0) P.drawImage(at(-Moved(T, first)), From, firstPart);
          P.drawImage(at(first + Moved(T, second)), From, secondPart);
        });
      // Otherwise the halves of To close in from the outer edges; each starts one half-length out
      // and reaches its place at T = 1.
      return Over(From, [&](QPainter& P) {
        if (first > 0) P.drawImage(at(Moved(T, first) - first), To, firstPart);
        P.drawImage(at(length - Moved(T, second)), To, secondPart);
      });
    }
    case F::Zoom: {
      // FromShrinks shrinks From over To; every other mode grows To over From, and ToGrowsFading
      // also fades it in with T.
      const bool shrink = Effect.Mode == PicShowMode::FromShrinks;
      const double scale = shrink ? 1 - T : T;
      // The anchor's coordinates are used as fractions of the picture, and that point stays fixed
      // while the picture scales; e.g. anchor (0.5, 0.5), w 800 and scale 0.25 give left 300 and
      // width 200.
      const QPointF anchor = TPicShowEffectTable::Place(Effect.Anchor);
      const QRectF target(anchor.x() * w * (1 - scale), anchor.y() * h * (1 - scale), w * scale,
                          h * scale);
      if (shrink) return Over(To, [&](QPainter& P) { P.drawImage(target, From); });
      return Over(From, [&](QPainter& P) {
        if (Effect.Mode == PicShowMode::ToGrowsFading) P.setOpacity(T);
        P.drawImage(target, To);
      });
    }
    case F::Stretch: {
      const int length = Effect.Vertical ? h : w;
      const int grown = Moved(T, length);
      // FromStart pins the strip at 0, FromEnd at the far edge, and other modes centre it; e.g.
      // length 800 and T 0.5 give grown 400 and a centred start of 200.
      const int start = Effect.Mode == PicShowMode::FromStart ? 0
                        : Effect.Mode == PicShowMode::FromEnd ? length - grown
                                                              : (length - grown) / 2;
      const QRect target = Effect.Vertical ? QRect(0, start, w, grown) : QRect(start, 0, grown, h);
      return Over(From, [&](QPainter& P) {
        // At T = 0 the strip is empty and nothing is drawn.
        if (!target.isEmpty()) P.drawImage(target, To);
      });
    }
    case F::Squeeze: {
      // To enters from the side opposite its travel, stretched to what it has
      // taken; From is squeezed into the rest.
      const bool vertical = stepY != 0;
      const int length = vertical ? h : w;
      const int taken = Moved(T, length);
      const int rest = length - taken;
      // With a positive step To takes the start of the axis; e.g. width 800, T 0.25 and stepX 1
      // give To x 0 to 199 and From squeezed into x 200 to 799.
      const bool toFirst = (vertical ? stepY : stepX) > 0;
      const auto part = [&](int Start, int Size) {
        return vertical ? QRect(0, Start, w, Size) : QRect(Start, 0, Size, h);
      };
      const QRect toPart = toFirst ? part(0, taken) : part(rest, taken);
      const QRect fromPart = toFirst ? part(taken, rest) : part(0, rest);
      return Over(From, [&](QPainter& P) {
        if (!fromPart.isEmpty()) P.drawImage(fromPart, From);
        if (!toPart.isEmpty()) P.drawImage(toPart, To);
      });
    }
    case F::Interlace:
      // Count sets the number of bands, and Vertical turns them into columns that move along y.
      return Interlace(From, To, T, Effect.Count, Effect.Vertical);
    default:
      break;
  }
  // A family outside this set gets To unchanged.
  return To;
}
