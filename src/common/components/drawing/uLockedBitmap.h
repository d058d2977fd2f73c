#pragma once

#include <QImage>
#include <mutex>

// A bitmap that more than one thread may touch: a 32-bit QImage (bytes
// B,G,R,X, like a 32-bit DIB) and the lock that guards it. Take the lock with
// Lock() for every read or write of Image.
class TLockedBitmap {
 public:
  TLockedBitmap() : Image(0, 0, QImage::Format_RGB32) {}
  TLockedBitmap(const TLockedBitmap&) = delete;
  TLockedBitmap& operator=(const TLockedBitmap&) = delete;

  [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const {
    return std::unique_lock<std::recursive_mutex>(FMutex);
  }

  QImage Image;

 private:
  mutable std::recursive_mutex FMutex;
};
