#pragma once

#include <QString>

// Tells the user about a picture that cannot be shown. The caller tells each
// picture once (painting asks again and again); this decides where: while a
// project loads, into the load's warning window, which lists every such
// picture once after the load; otherwise on the status bar. Without the
// window (command line, tests) the text goes to the log.
class TPictureFailureReport {
 public:
  static constexpr int csStatusBarMs = 5000;

  static void Tell(const QString& Error);
};
