#pragma once

#include "uLayoutGeometry.h"

#include <QColor>
#include <QRect>
#include <QWidget>

#include <functional>

namespace tessel {

// One 8 x 8 resize handle beside a selected control: filled with FillColor,
// framed in FrameColor. Its mouse handlers are slots the selection record
// fills while the handles are live and empties otherwise.
class TDragPoint : public QWidget {
  Q_OBJECT
 public:
  using TMouseHandler = std::function<void(TDragPoint& sender, QMouseEvent& event)>;

  TDragPoint(QWidget* aParent, TDragPointKind aKind);

  TDragPointKind Kind() const { return FKind; }
  QColor FillColor() const { return FFillColor; }
  void SetFillColor(const QColor& c);
  QColor FrameColor() const { return FFrameColor; }

  // The position computed for the next move.
  QRect TargetBounds;

  TMouseHandler OnMouseDown, OnMouseMove, OnMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  static void Call(const TMouseHandler& handler, TDragPoint& sender, QMouseEvent* event);

  TDragPointKind FKind;
  QColor FFillColor = Qt::black;
  QColor FFrameColor = QColor(255, 255, 255);
};

}  // namespace tessel
