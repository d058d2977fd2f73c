/*
 * A mouse-transparent child widget that covers its window and paints a stored list of rectangles
 * as dotted outlines, XOR-combined with the pixels beneath.
 */
#include "uOutlineOverlay.h"

#include <QPainter>

namespace tessel {

TOutlineOverlay::TOutlineOverlay(QWidget* aWindow) : QWidget(aWindow) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(aWindow->rect());
}

void TOutlineOverlay::SetOutlines(const QList<QRect>& aRects) {
  FRects = aRects;
  update();
}

void TOutlineOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // XOR with white inverts the pixels under the pen, so the outline shows on both light and dark
  // backgrounds.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  // The outline covers the rectangle's own pixels, right and bottom excluded.
  for (const QRect& r : FRects) painter.drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace tessel
