#pragma once

#include <QImage>
#include <QString>
#include <chrono>

// The first picture of a local video file, decoded on the caller's thread
// within a time limit: what a video shows before it is played (the design
// panel, a frame rendered without a show). Only plain files are opened,
// never an address or a protocol a file might name inside.
class TAvFirstPicture {
 public:
  struct TResult {
    // Format_RGB32 at the video's own size; null when there is none.
    QImage Picture;
    // Why the file could not be opened or decoded; empty when it could, also
    // for a file that holds sound only (it has no picture, but plays).
    QString Error;
    bool IsOk() const { return Error.isEmpty(); }
  };

  static TResult Grab(const QString& Path, std::chrono::milliseconds Timeout);
};
