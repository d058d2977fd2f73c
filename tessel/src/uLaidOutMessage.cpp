/*
 * Installs a handler on the host's application-events object and puts the host's previous handler
 * back on destruction. Each event goes to the input state first. While the hook is enabled, key
 * presses then go to the shortcut keys, and, unless the view is locked, pointer moves and left
 * releases go to the drags. No event is ever consumed.
 */
#include "uLaidOutMessage.h"

#include "uLaidOutConManagement.h"
#include "uLayOutCon.h"
#include "uPublicComponent.h"
#include "uSystem.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tessel {

TLaidOutMessage::TLaidOutMessage(TSystem& aSys, TTesselAppEvents* aApplicationEvents)
    : FSys(aSys), FApplicationEvents(aApplicationEvents) {
  if (!FApplicationEvents) return;
  // The earlier handler is only kept for the destructor to restore; it is not called while this
  // one is installed.
  FSavedMessageEvent = FApplicationEvents->OnMessage();
  Install();
}

TLaidOutMessage::~TLaidOutMessage() {
  if (FApplicationEvents) FApplicationEvents->SetOnMessage(FSavedMessageEvent);
}

void TLaidOutMessage::Install() {
  FApplicationEvents->SetOnMessage(
      [this](QObject* receiver, QEvent* event) { return OnMessage(receiver, event); });
}

void TLaidOutMessage::DisableHandleMessage() {
  ++FDisableCount;
}

void TLaidOutMessage::EnableHandleMessage() {
  // An enable without a matching disable leaves the count at zero instead of taking it below zero.
  if (FDisableCount > 0) --FDisableCount;
  // Back on: make sure it is our handler the host calls.
  if (FDisableCount == 0 && FApplicationEvents) Install();
}

bool TLaidOutMessage::OnMessage(QObject*, QEvent* event) {
  // The event is observed before the disabled check, so the input state stays current even while
  // the hook is off.
  FSys.PublicComponent().InputState().Observe(*event);
  if (FDisableCount > 0) return false;
  const QEvent::Type type = event->type();
  const bool leftUp = type == QEvent::MouseButtonRelease &&
                      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
  if (type != QEvent::MouseMove && !leftUp && type != QEvent::KeyPress) return false;

  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  TLayOutCon* layOutCon = FSys.LayOutCon();
  if (!management || !layOutCon) {
    if (type == QEvent::MouseMove)
      FSys.PublicComponent().Exception().HandleException("TLaidOutCon.OnConMouseMove erro");
    else if (leftUp)
      FSys.PublicComponent().Exception().HandleException("TLaidOutCon.OnConMouseUp erro");
    return false;
  }
  // Key presses get through even when the view is locked; OnKeyPress applies the lock itself,
  // except for the Alt resize keys.
  if (type == QEvent::KeyPress) {
    layOutCon->OnKeyPress();
    return false;
  }
  if (management->ViewLocked()) return false;
  if (type == QEvent::MouseMove)
    layOutCon->OnMouseMove();
  else
    layOutCon->OnLButtonUp();
  // Every event goes on to its receiver as usual.
  return false;
}

}  // namespace tessel
