#include "uConMouseHook.h"

#include "uDragPoint.h"
#include "uLaidOutConManagement.h"

#include <QMouseEvent>
#include <QWidget>

namespace tessel {

void TConMouseHook::Hook(QWidget* con) {
  con->installEventFilter(this);
  connect(con, &QObject::destroyed, this, &TConMouseHook::OnDestroyed, Qt::UniqueConnection);
}

bool TConMouseHook::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* con = qobject_cast<QWidget*>(watched);
      auto* me = static_cast<QMouseEvent*>(event);
      // A press passed up from a child that is not hooked itself belongs to
      // that child: it selects nothing.
      if (con && !con->childAt(me->position().toPoint())) FManagement.OnHookedMouseDown(con, *me);
      return true;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      // Pointer moves and releases are followed through the message hook.
      return true;
    default:
      return false;
  }
}

void TConMouseHook::OnDestroyed(QObject* obj) {
  FManagement.OnHookedDestroyed(obj);
}

}  // namespace tessel
