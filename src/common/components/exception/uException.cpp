#include "uException.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

TException::TException() = default;

void TException::HandleException(const QString& e) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app && QThread::currentThread() != app->thread()) {
    // Hand over to the GUI thread. The text travels by value; the reporter
    // itself lives as long as the program's object tree, which is freed only
    // after every worker has stopped.
    QMetaObject::invokeMethod(
        app, [this, e] { HandleException(e); }, Qt::QueuedConnection);
    return;
  }
  slException.append(e);
  Show(e);
}

void TException::Show(const QString& e) {
  // The window installs its message box here; without one the text goes to
  // the log.
  if (OnShow) {
    OnShow(e);
    return;
  }
  qWarning("%s", qPrintable(e));
}
