/*
 * Forwards move, resize and reparent events of watched controls to a geometry refresh, and
 * stacking changes to a page-wide restack; every event still passes on unfiltered.
 */
#include "entity/designed/uRenderStateTracker.h"

#include <QEvent>

#include "entity/designed/uRenderStateMedia.h"

void TRenderStateTracker::Watch(QObject* Control) {
  if (Control) Control->installEventFilter(this);
}

bool TRenderStateTracker::eventFilter(QObject* Watched, QEvent* Event) {
  switch (Event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
      FMedia.RefreshRenderGeometry();
      break;
    case QEvent::ZOrderChange:
      FMedia.RestackPage();
      break;
    default:
      break;
  }
  return QObject::eventFilter(Watched, Event);
}
