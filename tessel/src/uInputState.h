#pragma once

#include <QPoint>

class QEvent;

namespace tessel {

// Where the pointer is, whether the left button is down and which keys are
// held, read at the moment a step needs them. The library sees every input
// event once through Observe; tests give their own state instead.
class IInputState {
 public:
  virtual ~IInputState() = default;
  virtual void Observe(const QEvent& event) = 0;
  // Screen coordinates.
  virtual QPoint CursorPos() const = 0;
  virtual bool IsLeftButtonDown() const = 0;
  // A Qt::Key; Qt::Key_Shift, Qt::Key_Control and Qt::Key_Alt for the modifiers.
  virtual bool IsKeyDown(int key) const = 0;
};

}  // namespace tessel
