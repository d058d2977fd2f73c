/*
 * Records input state from each event passed to Observe: the last global cursor position, the left
 * button, the three modifiers and the keys held down. CursorPos and IsKeyDown answer from that
 * record, so they reflect the events seen so far.
 */
#include "uEventInputState.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tessel {

void TEventInputState::Observe(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      const auto& me = static_cast<const QMouseEvent&>(event);
      FHavePos = true;
      FCursorPos = me.globalPosition().toPoint();
      // buttons() is the state after the event, so the release of the left button reads false
      // here.
      FLeftButtonDown = me.buttons().testFlag(Qt::LeftButton);
      const Qt::KeyboardModifiers m = me.modifiers();
      FShift = m.testFlag(Qt::ShiftModifier);
      FControl = m.testFlag(Qt::ControlModifier);
      FAlt = m.testFlag(Qt::AltModifier);
      break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto& ke = static_cast<const QKeyEvent&>(event);
      const bool down = event.type() == QEvent::KeyPress;
      const Qt::KeyboardModifiers m = ke.modifiers();
      // A modifier key's own event does not always carry its own flag.
      FShift = ke.key() == Qt::Key_Shift ? down : m.testFlag(Qt::ShiftModifier);
      FControl = ke.key() == Qt::Key_Control ? down : m.testFlag(Qt::ControlModifier);
      FAlt = ke.key() == Qt::Key_Alt ? down : m.testFlag(Qt::AltModifier);
      // The key set ignores repeated inserts, and an auto-repeat release is skipped, so a held key
      // stays down.
      if (down)
        FKeysDown.insert(ke.key());
      else if (!ke.isAutoRepeat())
        FKeysDown.remove(ke.key());
      break;
    }
    case QEvent::ApplicationDeactivate:
      // Releases that happen in another application never reach us.
      FKeysDown.clear();
      FShift = FControl = FAlt = false;
      FLeftButtonDown = false;
      break;
    default:
      break;
  }
}

QPoint TEventInputState::CursorPos() const {
  // Until a mouse event has been seen, the system cursor position is returned instead.
  return FHavePos ? FCursorPos : QCursor::pos();
}

bool TEventInputState::IsKeyDown(int key) const {
  switch (key) {
    // Modifiers come from the flags, which mouse events update too, not from the key set.
    case Qt::Key_Shift:
      return FShift;
    case Qt::Key_Control:
      return FControl;
    case Qt::Key_Alt:
      return FAlt;
    default:
      return FKeysDown.contains(key);
  }
}

}  // namespace tessel
