/*
 * Resolves a component to its application-events object, creating one as a direct child when none
 * is attached, so repeated calls for the same component return the same object.
 */
#include "layoutbinding/uApplicationEvents.h"

TApplicationEvents* TApplicationEvents::Of(QObject* aComponent) {
  if (!aComponent) return nullptr;
  if (auto* events = qobject_cast<TApplicationEvents*>(aComponent)) return events;
  if (auto* attached =
          aComponent->findChild<TApplicationEvents*>(QString(), Qt::FindDirectChildrenOnly))
    return attached;
  return new TApplicationEvents(aComponent);
}
