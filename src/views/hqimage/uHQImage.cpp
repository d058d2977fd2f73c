/*
 * Keeps the source picture and a cached prepared copy. The setters mark the cache stale and
 * repaint, and TmpBMP rebuilds the copy through the drawing helper when it is stale or its size no
 * longer matches the widget. paintEvent draws a dotted placeholder when there is no picture and
 * otherwise hands the prepared copy to the overridable PaintPicture.
 */
#include "views/hqimage/uHQImage.h"

#include <QPainter>

#include "common/components/drawing/uDrawGraphEx.h"

THQImage::THQImage(QWidget* Parent) : QWidget(Parent) {
  resize(105, 105);
}

void THQImage::SetSizeModel(int aSizeModel) {
  // Setting the same model again neither invalidates the cache nor repaints.
  if (aSizeModel == FSizeModel) return;
  FSizeModel = aSizeModel;
  FModified = true;
  update();
}

void THQImage::SetPicture(const QImage& aPicture) {
  FPicture = aPicture;
  FModified = true;
  update();
}

void THQImage::ClearPic() {
  SetPicture(QImage());
}

const QImage& THQImage::TmpBMP() {
  // The size check catches widget resizes, which never set FModified.
  if (FModified || FTmpBMP.size() != size()) {
    FTmpBMP = TDrawGraphEx::PreparePicture(FPicture, size(), FSizeModel);
    FModified = false;
  }
  return FTmpBMP;
}

void THQImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!HasPicture()) {
    // The placeholder: a dotted rectangle over the control.
    QPen pen(Qt::black, 1, Qt::DotLine);
    painter.setPen(pen);
    // The rectangle is shrunk by one pixel so the right and bottom strokes of the 1-pixel pen fall
    // inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    return;
  }
  PaintPicture(painter, TmpBMP());
}

void THQImage::PaintPicture(QPainter& Painter, const QImage& Prepared) {
  Painter.drawImage(0, 0, Prepared);
}
