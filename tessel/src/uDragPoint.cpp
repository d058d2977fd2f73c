/*
 * Paints a handle as a filled square with a one-pixel frame and passes each mouse event to its
 * handler slot when one is set.
 */
#include "uDragPoint.h"

#include <QMouseEvent>
#include <QPainter>

namespace tessel {

TDragPoint::TDragPoint(QWidget* aParent, TDragPointKind aKind) : QWidget(aParent), FKind(aKind) {
  // paintEvent fills the whole rectangle, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  resize(csDragPointSize, csDragPointSize);
}

void TDragPoint::SetFillColor(const QColor& c) {
  FFillColor = c;
  update();
}

void TDragPoint::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), FFillColor);
  painter.setPen(QPen(FFrameColor, 1));
  painter.setBrush(Qt::NoBrush);
  // On an 8 x 8 handle the frame runs from 0 to 7, inside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Every button event is taken here, live handles or not: passed on, it would
// reach the container and start a rubber band.
void TDragPoint::mousePressEvent(QMouseEvent* event) {
  event->accept();
  Call(OnMouseDown, *this, event);
}

void TDragPoint::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
}

void TDragPoint::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  Call(OnMouseMove, *this, event);
}

void TDragPoint::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  Call(OnMouseUp, *this, event);
}

void TDragPoint::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Keeps a shown handle above its sibling widgets, the control among them.
  raise();
}

void TDragPoint::Call(const TMouseHandler& handler, TDragPoint& sender, QMouseEvent* event) {
  if (handler) handler(sender, *event);
}

}  // namespace tessel
