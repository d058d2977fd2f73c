#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

namespace tessel {

// A mouse-transparent widget laid over a whole window while a drag runs; it
// paints dotted outlines by inverting the pixels under them, so they show on
// any background.
class TOutlineOverlay : public QWidget {
  Q_OBJECT
 public:
  explicit TOutlineOverlay(QWidget* aWindow);

  // Rectangles in this widget's coordinates.
  void SetOutlines(const QList<QRect>& aRects);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<QRect> FRects;
};

}  // namespace tessel
