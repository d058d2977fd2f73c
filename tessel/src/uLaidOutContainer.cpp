/*
 * Watches the current container's mouse events through an event filter. Each event updates the
 * input state and is then turned into a THandleLaidOutContainer rubber-band call. Also keeps a
 * snapshot of the container's direct child controls in stacking order, which GetConZOrder ranks,
 * and gives the container's rectangle on screen. SetContainer moves the filter to a new container,
 * and the destructor removes it.
 */
#include "uLaidOutContainer.h"

#include "uDragPoint.h"
#include "uHandleLaidOutContainer.h"
#include "uLayOutCon.h"
#include "uOutlineOverlay.h"
#include "uPublicComponent.h"
#include "uSystem.h"

#include <QMouseEvent>

#include <algorithm>

namespace tessel {

TLaidOutContainer::TLaidOutContainer(TSystem& aSys, QWidget* ALaidOutContainer) : FSys(aSys) {
  SetContainer(ALaidOutContainer);
}

TLaidOutContainer::~TLaidOutContainer() {
  if (FContainer) FContainer->removeEventFilter(this);
}

void TLaidOutContainer::SetContainer(QWidget* ALaidOutContainer) {
  // The filter is removed before reassigning, so at most one container is filtered by this object
  // at a time.
  if (FContainer) FContainer->removeEventFilter(this);
  FContainer = ALaidOutContainer;
  if (FContainer) FContainer->installEventFilter(this);
}

void TLaidOutContainer::UpdateZOrderConsList() {
  FZOrderList.clear();
  if (!FContainer) return;
  // QObject::children() of a widget is kept in stacking order, bottom first.
  for (QObject* child : FContainer->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    // Top-level windows parented to the container, and the library's handles and overlay, are
    // skipped, so the indices count host controls only.
    if (!w || w->isWindow() || qobject_cast<TDragPoint*>(w) || qobject_cast<TOutlineOverlay*>(w))
      continue;
    FZOrderList.push_back(w);
  }
}

int TLaidOutContainer::GetConZOrder(const QWidget* Con) const {
  const auto it = std::find(FZOrderList.begin(), FZOrderList.end(), Con);
  // The index counts from the bottom, with 0 for the lowest control. It is -1 for a control
  // missing from the last snapshot, which is only as current as the last UpdateZOrderConsList
  // call.
  return it == FZOrderList.end() ? -1 : static_cast<int>(it - FZOrderList.begin());
}

QRect TLaidOutContainer::ScreenRect() const {
  if (!FContainer) return QRect();
  return QRect(FContainer->mapToGlobal(QPoint(0, 0)), FContainer->size());
}

bool TLaidOutContainer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != FContainer) return false;
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return false;
  auto* me = static_cast<QMouseEvent*>(event);
  // A press passed up from some other child of the container is that child's.
  const bool isPress = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  // childAt takes container coordinates. Such a press is swallowed here without starting a band or
  // updating the input state.
  if (isPress && FContainer->childAt(me->position().toPoint())) return true;
  FSys.PublicComponent().InputState().Observe(*event);
  TLayOutCon* layOutCon = FSys.LayOutCon();
  // Every container mouse event that gets this far is consumed, even when no TLayOutCon exists to
  // act on it.
  if (!layOutCon) return true;
  THandleLaidOutContainer& band = layOutCon->HandleLaidOutContainer();
  if (isPress)
    band.OnMouseDown();
  else if (type == QEvent::MouseMove)
    band.OnMouseMove();
  else
    band.OnMouseUp();
  return true;
}

}  // namespace tessel
