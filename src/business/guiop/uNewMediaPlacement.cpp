#include "business/guiop/uNewMediaPlacement.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kCascades = 12;
constexpr int kPerCascade = 40;

}  // namespace

QPoint TNewMediaPlacement::Place(const QRect& Default, const std::vector<QPoint>& Taken,
                                 const QSize& Page) {
  auto fits = [&](const QPoint& p) {
    return Page.isEmpty() ||
           (p.x() + Default.width() <= Page.width() && p.y() + Default.height() <= Page.height());
  };
  // A corner moved by a pixel or two still counts as taken.
  auto isFree = [&](const QPoint& p) {
    return std::none_of(Taken.begin(), Taken.end(), [&](const QPoint& t) {
      return std::abs(t.x() - p.x()) < Step / 2 && std::abs(t.y() - p.y()) < Step / 2;
    });
  };
  for (int cascade = 0; cascade < kCascades; ++cascade) {
    for (int k = 0; k < kPerCascade; ++k) {
      const QPoint p = Default.topLeft() + QPoint(cascade * 3 * Step + k * Step, k * Step);
      if (!fits(p)) {
        // The default place itself may not fit a small page: take it anyway.
        if (cascade == 0 && k == 0 && isFree(p)) return p;
        break;
      }
      if (isFree(p)) return p;
    }
  }
  return Default.topLeft();
}
