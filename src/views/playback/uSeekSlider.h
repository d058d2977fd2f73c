#pragma once

#include <QSlider>

// A horizontal position bar: a click on the bar jumps there at once, a
// dragged handle seeks where it is let go, keys step through the media.
// Each of these asks for one seek; the owner moves the bar meanwhile only
// while the user is not holding it.
class TSeekSlider : public QSlider {
  Q_OBJECT

 public:
  explicit TSeekSlider(QWidget* parent = nullptr);

 signals:
  void SeekRequested(int Value);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};
