#pragma once

#include <QString>

// The file a new recording from the window goes to: the settings' video
// file while nothing is there yet, otherwise the next free numbered name
// beside it ("视频1.wmv" -> "视频2.wmv", "take.wmv" -> "take(2).wmv"), so an
// earlier recording is never overwritten.
class TRecordingFileName {
 public:
  static QString NextFree(const QString& File);
};
