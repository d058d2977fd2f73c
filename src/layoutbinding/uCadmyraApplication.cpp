#include "layoutbinding/uCadmyraApplication.h"

#include <QThread>
#include <algorithm>

#include "layoutbinding/uApplicationEvents.h"

TCadmyraApplication::TCadmyraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

TCadmyraApplication::~TCadmyraApplication() = default;

void TCadmyraApplication::AddApplicationEvents(TApplicationEvents* aEvents) {
  if (!aEvents) return;
  for (const QPointer<TApplicationEvents>& e : FApplicationEvents)
    if (e == aEvents) return;
  FApplicationEvents.emplace_back(aEvents);
}

void TCadmyraApplication::RemoveApplicationEvents(TApplicationEvents* aEvents) {
  std::erase_if(FApplicationEvents,
                [aEvents](const QPointer<TApplicationEvents>& e) { return !e || e == aEvents; });
}

bool TCadmyraApplication::IsForwarded(const QObject* receiver, const QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      // The window's pass comes first; the widget's pass is the one to see.
      return receiver && receiver->isWidgetType();
    default:
      return true;
  }
}

bool TCadmyraApplication::notify(QObject* receiver, QEvent* event) {
  // Objects living on worker threads get their events there; the handlers
  // belong to the GUI thread and are never run elsewhere.
  if (!FApplicationEvents.empty() && QThread::currentThread() == thread() &&
      IsForwarded(receiver, event)) {
    // A copy: a handler may register or drop a component while it runs.
    const std::vector<QPointer<TApplicationEvents>> components = FApplicationEvents;
    for (const QPointer<TApplicationEvents>& component : components)
      if (component && component->Handle(receiver, event)) return true;
  }
  return QApplication::notify(receiver, event);
}
