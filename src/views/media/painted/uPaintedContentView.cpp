/*
 * Widget that draws an IPaintedContent. On each paint it asks the content to fill a transparent
 * image of the widget's size. A QTimer at the content's RepaintInterval keeps repainting while
 * that interval is positive. Refresh starts, retunes or stops the timer, and OnTick stops it once
 * the interval drops to zero or below.
 */
#include "views/media/painted/uPaintedContentView.h"

#include <QImage>
#include <QPainter>

#include "entity/designed/uIPaintedContent.h"

TPaintedContentView::TPaintedContentView(IPaintedContent& aContent, QWidget* Parent)
    : QWidget(Parent), FContent(aContent) {
  connect(&FTimer, &QTimer::timeout, this, [this] { OnTick(); });
}

void TPaintedContentView::Refresh() {
  update();
  const int interval = FContent.RepaintInterval();
  if (interval <= 0) {
    FTimer.stop();
  } else if (!FTimer.isActive() || FTimer.interval() != interval) {
    FTimer.start(interval);
  }
}

void TPaintedContentView::OnTick() {
  // One more repaint after the movement ends shows where it stopped.
  update();
  if (FContent.RepaintInterval() <= 0) FTimer.stop();
}

void TPaintedContentView::paintEvent(QPaintEvent*) {
  // An empty image cannot be painted into, so a zero-sized widget draws nothing.
  if (width() <= 0 || height() <= 0) return;
  // The image is filled transparent, so wherever the content paints nothing, the widgets beneath
  // show through.
  QImage content(size(), QImage::Format_ARGB32_Premultiplied);
  content.fill(Qt::transparent);
  FContent.PaintContent(content);
  QPainter painter(this);
  painter.drawImage(0, 0, content);
}
