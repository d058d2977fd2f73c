#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Reports an error the program survives (camera busy, no camera...) in a
// message box and keeps the text. Reporting from a worker thread is handed to
// the GUI thread; the box is never shown from a worker.
class TException {
 public:
  TException();

  void HandleException(const QString& e);
  QStringList Exceptions() const { return slException; }

  // Replaces the message box, for tests and the headless command line.
  std::function<void(const QString&)> OnShow;

 private:
  void Show(const QString& e);
  QStringList slException;
};
