#pragma once

#include <QImage>
#include <QWidget>

// An image control that resamples its picture with high-quality bicubic
// interpolation and keeps the result at control size until the picture or
// the size changes.
class THQImage : public QWidget {
 public:
  explicit THQImage(QWidget* Parent = nullptr);

  // 0 stretched to the control; any other value unscaled from the top-left,
  // on white, cut off at the control's edge.
  void SetSizeModel(int aSizeModel);
  int SizeModel() const { return FSizeModel; }
  void SetPicture(const QImage& aPicture);
  // No picture: the control paints the placeholder.
  void ClearPic();
  const QImage& Picture() const { return FPicture; }
  bool HasPicture() const { return !FPicture.isNull(); }

  // The prepared picture at the control's size (the paint cache).
  const QImage& TmpBMP();

 protected:
  void paintEvent(QPaintEvent* Event) override;
  // What paintEvent draws of the prepared picture.
  virtual void PaintPicture(QPainter& Painter, const QImage& Prepared);

 private:
  QImage FPicture;
  QImage FTmpBMP;
  int FSizeModel = 0;
  bool FModified = true;
};
