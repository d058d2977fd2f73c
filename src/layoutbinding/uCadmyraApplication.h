#pragma once

#include <QApplication>
#include <QPointer>
#include <vector>

class TApplicationEvents;

// The program's application object. Its notify override hands every event
// of the GUI thread to the registered application-events components, once,
// before Qt delivers it.
//
// Once matters: a key or mouse event from the window system reaches notify
// twice (first for the top-level QWindow, then for the widget it is meant
// for), and Qt passes an ignored event on to the parent widgets inside
// QApplication::notify. Input events are therefore forwarded only on their
// way to a widget, and never again while Qt propagates them.
class TCadmyraApplication : public QApplication {
  Q_OBJECT
 public:
  TCadmyraApplication(int& argc, char** argv);
  ~TCadmyraApplication() override;

  // Registration order is calling order; a component that goes away is
  // dropped on its own.
  void AddApplicationEvents(TApplicationEvents* aEvents);
  void RemoveApplicationEvents(TApplicationEvents* aEvents);

  // Whether notify hands this event for this receiver to the components.
  static bool IsForwarded(const QObject* receiver, const QEvent* event);

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  std::vector<QPointer<TApplicationEvents>> FApplicationEvents;
};
