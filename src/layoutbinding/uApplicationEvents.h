#pragma once

#include <QObject>

#include "tessel/TesselHost.h"

// An application-events component: one message handler slot that the
// application calls once for every event of the GUI thread before normal
// delivery (see TCadmyraApplication). The main window owns two: the one it
// hands to the layout library and the host's own design-time hook.
class TApplicationEvents : public QObject {
  Q_OBJECT
 public:
  explicit TApplicationEvents(QObject* parent = nullptr) : QObject(parent) {}

  // The component behind a window's application-events object: the object
  // itself when it is one, otherwise the one attached to it (created on
  // first use as its child, so the window owns it either way).
  static TApplicationEvents* Of(QObject* aComponent);

  tessel::TTesselAppEvents& Events() { return FEvents; }

  // True when the handler consumed the event.
  bool Handle(QObject* receiver, QEvent* event) { return FEvents.Handle(receiver, event); }

 private:
  tessel::TTesselAppEvents FEvents;
};
