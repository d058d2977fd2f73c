/*
 * Paints the frame's border over the whole panel rectangle and calls the owner back after each
 * resize so the content can be re-laid.
 */
#include "views/designpanel/uFramePanel.h"

#include <QPainter>

#include "entity/designed/uFrameBorder.h"

TFramePanel::TFramePanel(QWidget* Parent, const TFrameBorder& aFrameBorder)
    : QWidget(Parent), FFrameBorder(aFrameBorder) {
  setAutoFillBackground(false);
}

void TFramePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The border is held by reference, so it must outlive the panel.
  FFrameBorder.DrawBorder(painter, rect());
}

void TFramePanel::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  if (OnMediaFrameSize) OnMediaFrameSize();
}
