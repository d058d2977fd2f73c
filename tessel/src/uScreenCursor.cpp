/*
 * Sets, changes and removes one application-wide override cursor, tracking whether it pushed one
 * so it pops only its own.
 */
#include "uScreenCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace tessel {

TScreenCursor::~TScreenCursor() {
  // Removes any override still in place when the object goes away.
  SetCursor(Qt::ArrowCursor);
}

void TScreenCursor::SetCursor(Qt::CursorShape shape) {
  // Repeating the current shape is skipped, so overrides are never pushed twice.
  if (shape == FShape) return;
  FShape = shape;
  if (shape == Qt::ArrowCursor) {
    if (FOverriding) QGuiApplication::restoreOverrideCursor();
    FOverriding = false;
  } else if (FOverriding) {
    QGuiApplication::changeOverrideCursor(QCursor(shape));
  } else {
    QGuiApplication::setOverrideCursor(QCursor(shape));
    FOverriding = true;
  }
}

}  // namespace tessel
