/*
 * Paints the six 16-pixel pictures of the page browse tree once, antialiased on a transparent
 * ground, and joins a state picture and a node picture into one icon per tree node.
 */
#include "views/browse/uPageBrowseImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

using TDraw = void (*)(QPainter&);

void drawPage(QPainter& p) {
  // Each draw function works in the pixmap's own 16 by 16 coordinates; half-pixel positions keep
  // 1-pixel lines sharp under antialiasing.
  QPolygonF sheet({{3, 1.5}, {10, 1.5}, {13.5, 5}, {13.5, 14.5}, {3, 14.5}});
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(Qt::white);
  p.drawPolygon(sheet);
  p.drawPolyline(QPolygonF({{10, 1.5}, {10, 5}, {13.5, 5}}));
  p.setPen(QPen(QColor(120, 150, 200), 1));
  for (int y = 7; y <= 12; y += 2) p.drawLine(QPointF(5, y + 0.5), QPointF(11.5, y + 0.5));
}

void drawView(QPainter& p) {
  p.setPen(QPen(QColor(30, 80, 160), 1));
  p.setBrush(QColor(200, 225, 255));
  p.drawRect(QRectF(1.5, 3.5, 13, 10));
  p.fillRect(QRectF(2, 4, 12, 2), QColor(30, 80, 160));
  p.fillRect(QRectF(4, 8, 4, 3), QColor(250, 180, 60));
}

void drawPlay(QPainter& p) {
  p.setPen(QPen(QColor(0, 110, 0), 1));
  p.setBrush(QColor(40, 190, 40));
  p.drawPolygon(QPolygonF({{4, 2.5}, {13.5, 8}, {4, 13.5}}));
}

// The blank state still has its index (3), but it paints nothing.
void drawEmpty(QPainter&) {}

void drawLock(QPainter& p) {
  p.setPen(QPen(QColor(120, 90, 0), 1.5));
  p.setBrush(Qt::NoBrush);
  // drawArc takes angles in sixteenths of a degree: 0 to 180 * 16 is the upper half circle, the
  // shackle above the lock's body.
  p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
  p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 8));
  p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 8));
  p.setPen(QPen(QColor(120, 90, 0), 1));
  p.setBrush(QColor(240, 190, 40));
  p.drawRect(QRectF(2.5, 7.5, 11, 7));
}

void drawMusic(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(130, 40, 170));
  p.drawEllipse(QRectF(2, 10, 5, 4));
  p.drawEllipse(QRectF(9, 8, 5, 4));
  p.setPen(QPen(QColor(130, 40, 170), 1.5));
  p.drawLine(QPointF(6.5, 12), QPointF(6.5, 3));
  p.drawLine(QPointF(13.5, 10), QPointF(13.5, 1.5));
  p.drawLine(QPointF(6.5, 3), QPointF(13.5, 1.5));
}

}  // namespace

TPageBrowseImages::TPageBrowseImages() {
  // The order of this table is the index order of the pictures.
  const TDraw draws[csImageCount] = {drawPage, drawView, drawPlay, drawEmpty, drawLock, drawMusic};
  for (int i = 0; i < csImageCount; ++i) {
    QPixmap pixmap(csImageSize, csImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draws[i](painter);
    painter.end();
    FImages[i] = pixmap;
  }
}

// Example: ImageIndex 1 and StateIndex 2 give a 34 by 16 icon, with the playing picture at x 0 and
// the view picture at x 18; an index out of range leaves its slot transparent.
QIcon TPageBrowseImages::NodeIcon(int ImageIndex, int StateIndex) const {
  QPixmap icon(NodeIconSize());
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  if (StateIndex >= 0 && StateIndex < csImageCount) painter.drawPixmap(0, 0, FImages[StateIndex]);
  if (ImageIndex >= 0 && ImageIndex < csImageCount)
    painter.drawPixmap(csImageSize + 2, 0, FImages[ImageIndex]);
  painter.end();
  return QIcon(icon);
}
