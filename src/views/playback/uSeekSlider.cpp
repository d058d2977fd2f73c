/*
 * Makes a left click on the groove jump straight to the clicked value and turns releases and key
 * or page steps into SeekRequested; presses on the handle keep the normal drag.
 */
#include "views/playback/uSeekSlider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

TSeekSlider::TSeekSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  connect(this, &QSlider::sliderReleased, this, [this] { emit SeekRequested(value()); });
  // Keys and page steps: the position is already moved when this comes.
  connect(this, &QSlider::actionTriggered, this, [this](int action) {
    // SliderMove comes while dragging, so a drag seeks only once, on release.
    if (action != SliderMove && action != SliderNoAction) emit SeekRequested(sliderPosition());
  });
}

void TSeekSlider::mousePressEvent(QMouseEvent* event) {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  if (event->button() != Qt::LeftButton || handle.contains(event->position().toPoint()) ||
      maximum() <= minimum()) {
    QSlider::mousePressEvent(event);
    return;
  }
  const QRect groove =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
  // Span is clamped to at least 1 to avoid dividing by zero. Example: groove at x 0, 200 wide,
  // handle 20 gives span 180; a click at x 100 gives 90, so range 0..1000 yields 500.
  const int span = groove.width() - handle.width();
  const int x = event->position().toPoint().x() - groove.x() - handle.width() / 2;
  const int value = QStyle::sliderValueFromPosition(minimum(), maximum(), x, std::max(span, 1));
  setValue(value);
  emit SeekRequested(value);
  event->accept();
}
