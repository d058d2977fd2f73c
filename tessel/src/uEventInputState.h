#pragma once

#include "uInputState.h"

#include <QSet>

namespace tessel {

// The input state as the application's own input events leave it: the last
// pointer position and buttons of a mouse event, the keys pressed and not yet
// released, and the modifiers each event carries. Qt cannot be asked whether
// an arrow key is down, and QCursor::pos() is not reliable on every platform,
// so the events are the one source that holds everywhere.
class TEventInputState : public IInputState {
 public:
  void Observe(const QEvent& event) override;
  QPoint CursorPos() const override;
  bool IsLeftButtonDown() const override { return FLeftButtonDown; }
  bool IsKeyDown(int key) const override;

 private:
  bool FHavePos = false;
  QPoint FCursorPos;
  bool FLeftButtonDown = false;
  bool FShift = false, FControl = false, FAlt = false;
  QSet<int> FKeysDown;
};

}  // namespace tessel
