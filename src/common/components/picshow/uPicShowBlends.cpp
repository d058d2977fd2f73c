#include "common/components/picshow/uPicShowBlends.h"

#include <algorithm>
#include <cmath>

#include "common/components/picshow/uPicShowPixels.h"

namespace {

using F = TPicShowFamily;

// Through a plain colour: From fades into it over the first half, To out of
// it over the second.
QImage Through(const QImage& From, const QImage& To, double T, QRgb Colour) {
  const QImage plain = TPicShowPixels::Filled(To, Colour);
  if (T < 0.5) return TPicShowPixels::Mix(From, plain, T * 2);
  return TPicShowPixels::Mix(plain, To, T * 2 - 1);
}

}  // namespace

QImage TPicShowBlends::Render(const TPicShowEffectRow& Effect, const QImage& From, const QImage& To,
                              double T) {
  switch (Effect.Family) {
    case F::Fade:
      switch (Effect.Mode) {
        case PicShowMode::ThroughBlack:
          return Through(From, To, T, qRgb(0, 0, 0));
        case PicShowMode::ThroughWhite:
          return Through(From, To, T, qRgb(255, 255, 255));
        default:
          return TPicShowPixels::Mix(From, To, T);
      }
    case F::Pixelate: {
      // Cells grow to a twelfth of the picture's longer side halfway, then shrink.
      const int largest = std::max(2, std::max(To.width(), To.height()) / 12);
      const int cell =
          std::max(1, static_cast<int>(std::lround(largest * (1 - std::abs(2 * T - 1)))));
      if (Effect.Mode == PicShowMode::Blend)
        return TPicShowPixels::Mix(TPicShowPixels::Pixelate(From, cell),
                                   TPicShowPixels::Pixelate(To, cell), T);
      return TPicShowPixels::Pixelate(T < 0.5 ? From : To, cell);
    }
    default:
      break;
  }
  return To;
}
