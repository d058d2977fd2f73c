#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// The mean colour of a box of a picture: how tests look at what scaling and
// encoding blurred.
inline QColor MeanColour(const QImage& Image, const QRect& Box) {
  double r = 0, g = 0, b = 0;
  for (int y = Box.top(); y <= Box.bottom(); ++y)
    for (int x = Box.left(); x <= Box.right(); ++x) {
      const QColor c = Image.pixelColor(x, y);
      r += c.red();
      g += c.green();
      b += c.blue();
    }
  const double n = double(Box.width()) * Box.height();
  return QColor(int(r / n), int(g / n), int(b / n));
}
