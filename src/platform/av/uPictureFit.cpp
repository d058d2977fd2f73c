#include "platform/av/uPictureFit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>

QRect TPictureFit::Fit(QSize Source, QSize Target, bool Stretch) {
  const QRect whole(QPoint(0, 0), Target);
  if (Stretch || Source.isEmpty() || Target.isEmpty()) return whole;
  const std::int64_t across = static_cast<std::int64_t>(Source.width()) * Target.height();
  const std::int64_t down = static_cast<std::int64_t>(Target.width()) * Source.height();
  // Sizes kept to multiples of 4 miss each other's proportions by a pixel or
  // two; a stretch that small no eye sees, while a bar of it would show.
  if (std::abs(across - down) * 50 <= std::max(across, down)) return whole;
  int width = Target.width();
  int height = Target.height();
  if (across > down)  // wider than the frame: bars above and below
    height = static_cast<int>(std::lround(static_cast<double>(down) / Source.width()));
  else if (across < down)  // narrower: bars left and right
    width = static_cast<int>(std::lround(static_cast<double>(across) / Source.height()));
  width = std::max(2, width & ~1);
  height = std::max(2, height & ~1);
  const int left = ((Target.width() - width) / 2) & ~1;
  const int top = ((Target.height() - height) / 2) & ~1;
  return QRect(left, top, width, height);
}
