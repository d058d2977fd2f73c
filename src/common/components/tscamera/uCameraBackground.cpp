/*
 * Keeps the background path, the target size and the prepared picture together. The slow load and
 * stretch happen outside the lock, so readers on other threads are not held up. The result is
 * always stored, even on failure, so a reader gets either the new picture or none.
 */
#include "common/components/tscamera/uCameraBackground.h"

#include "common/components/drawing/uDrawGraphEx.h"

TCameraBackground::TLoad TCameraBackground::SetBackground(const QString& aPath,
                                                          const QSize& aSize) {
  const QString path = aPath.trimmed();
  {
    std::lock_guard lock(FLock);
    // A picture that could not be read is tried again: it may be there now.
    if (FHeld && path == FPath && aSize == FSize && !FImage.isNull()) return {};
  }
  TLoad result;
  result.Changed = true;
  QImage prepared;
  // A path with an empty size loads nothing and gives no error. An empty path gives an error text
  // and no picture.
  if (!path.isEmpty() && !aSize.isEmpty()) {
    const TDrawGraphEx::TPicture loaded = TDrawGraphEx::LoadFromFile(path);
    if (loaded.IsOk())
      prepared = TDrawGraphEx::StretchPic_HighQuality(loaded.Image, aSize.width(), aSize.height());
    else
      result.Error = loaded.Error;
  } else if (path.isEmpty()) {
    result.Error = QStringLiteral("没有选择背景图像");
  }
  // The path, the size and the picture are published in one locked step, so the image is replaced
  // by the new one or by null, never left as the previous path's picture.
  std::lock_guard lock(FLock);
  FPath = path;
  FSize = aSize;
  FImage = prepared;
  FHeld = true;
  return result;
}

QImage TCameraBackground::Image() const {
  std::lock_guard lock(FLock);
  return FImage;
}

QString TCameraBackground::Path() const {
  std::lock_guard lock(FLock);
  return FPath;
}
