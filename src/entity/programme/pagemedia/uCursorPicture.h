#pragma once

#include <QImage>
#include <QPoint>

// One presentation cursor as it is drawn: its picture (with alpha) and the
// point of the picture that sits exactly under the mouse position.
struct TCursorPicture {
  QImage Image;
  QPoint HotSpot;

  bool isNull() const { return Image.isNull(); }
};
