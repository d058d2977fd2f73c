#pragma once

#include <Qt>

namespace tessel {

// The application-wide cursor the drags show ("no" while a drag left the
// container, the cross while resizing). Only the override this object set is
// ever changed or removed, so a busy cursor the host shows stays untouched.
class TScreenCursor {
 public:
  TScreenCursor() = default;
  ~TScreenCursor();
  TScreenCursor(const TScreenCursor&) = delete;
  TScreenCursor& operator=(const TScreenCursor&) = delete;

  // Qt::ArrowCursor means the default: our override is removed.
  void SetCursor(Qt::CursorShape shape);
  Qt::CursorShape Cursor() const { return FShape; }

 private:
  bool FOverriding = false;
  Qt::CursorShape FShape = Qt::ArrowCursor;
};

}  // namespace tessel
