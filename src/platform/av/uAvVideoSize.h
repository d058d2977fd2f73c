#pragma once

#include <QSize>
#include <QString>
#include <chrono>

// The picture size a local video file declares, read from its headers
// within a time limit; an invalid size when it has no picture or cannot be
// read. Only plain files are opened.
class TAvVideoSize {
 public:
  static QSize Read(const QString& Path, std::chrono::milliseconds Timeout);
};
