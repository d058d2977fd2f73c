/*
 * Event filter that passes each left or right mouse press on any widget, with its global position
 * and target widget, to the property view and then lets the press continue.
 */
#include "views/property/uPropertyClickWatcher.h"

#include <QMouseEvent>
#include <QWidget>

#include "entity/property/uIPropertyView.h"

TPropertyClickWatcher::TPropertyClickWatcher(IPropertyView* aPropertyView, QObject* parent)
    : QObject(parent), FPropertyView(aPropertyView) {}

bool TPropertyClickWatcher::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::MouseButtonPress && Watched->isWidgetType()) {
    auto* mouse = static_cast<QMouseEvent*>(Event);
    if ((mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton) && FPropertyView)
      FPropertyView->OnMouseClick(mouse->globalPosition().toPoint(),
                                  static_cast<QWidget*>(Watched));
  }
  // Returning false leaves the press to be delivered to its target as usual.
  return false;
}
