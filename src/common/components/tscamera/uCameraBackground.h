#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <mutex>

// The virtual background of a camera media: the picture file and that
// picture prepared at the media's size. Path and picture change together
// under one lock, so a reader never gets the picture of another path.
//
// A file that cannot be read leaves no picture (never the previous one):
// the media then shows its live, unkeyed picture.
class TCameraBackground {
 public:
  struct TLoad {
    bool Changed = false;  // the path or the size differed: loaded anew
    QString Error;         // why the picture could not be read; empty: fine
  };

  // GUI thread: loads the picture when the path or the size differ from
  // what is held, or when there is no picture yet.
  TLoad SetBackground(const QString& aPath, const QSize& aSize);
  // Any thread: the prepared picture (null when there is none) and its path.
  QImage Image() const;
  QString Path() const;

 private:
  mutable std::mutex FLock;
  QString FPath;       // under FLock
  QSize FSize;         // under FLock
  QImage FImage;       // under FLock
  bool FHeld = false;  // under FLock: something was loaded for FPath and FSize
};
