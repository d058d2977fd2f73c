/*
 * Watches bound widgets for moves and resizes and passes each such widget to the FRefresh
 * callback. A flag keeps a refresh from triggering itself.
 */
#include "layoutbinding/uBoundConWatcher.h"

#include <QEvent>
#include <QWidget>

void TBoundConWatcher::Watch(QWidget* Con) {
  if (!Con) return;
  // Installing twice would deliver every event twice.
  Con->removeEventFilter(this);
  Con->installEventFilter(this);
}

bool TBoundConWatcher::eventFilter(QObject* Watched, QEvent* Event) {
  const QEvent::Type type = Event->type();
  // FRefreshing is set while the callback runs, so a move or resize caused by the refresh itself
  // is ignored rather than recursing.
  if ((type == QEvent::Move || type == QEvent::Resize) && !FRefreshing && FRefresh) {
    if (auto* con = qobject_cast<QWidget*>(Watched)) {
      FRefreshing = true;
      FRefresh(con);
      FRefreshing = false;
    }
  }
  // Always false, so the event still reaches the widget as usual.
  return false;
}
