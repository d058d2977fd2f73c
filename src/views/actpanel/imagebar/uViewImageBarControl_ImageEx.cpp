/*
 * Gives the image browse bar's controller the slideshow's picture count, picture paths and
 * slot-sized thumbnails, reading the picture list under its lock. LoadImage gets its path through
 * GetImagePath, so an index outside the list yields a null image, and so does a path that is not
 * an existing file.
 */
#include "views/actpanel/imagebar/uViewImageBarControl_ImageEx.h"

#include <QFileInfo>
#include <QImageReader>

#include "entity/media/picex/uImageExList.h"

int TViewImageBarControl_ImageEx::GetMediaPicCount() {
  if (!ImageExList) return -1;
  auto lock = ImageExList->Lock();
  return ImageExList->Count();
}

QString TViewImageBarControl_ImageEx::GetImagePath(int MediaIndex) {
  if (!ImageExList) return {};
  auto lock = ImageExList->Lock();
  if (MediaIndex < 0 || MediaIndex >= ImageExList->Count()) return {};
  return ImageExList->Item(MediaIndex).ImagePath;
}

QImage TViewImageBarControl_ImageEx::LoadImage(int MediaIndex) {
  const QString path = GetImagePath(MediaIndex).trimmed();
  if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
  QImageReader reader(path);
  // A thumbnail never needs the full picture in memory.
  reader.setScaledSize(QSize(ImageItemWidth, ImageItemHeight));
  return StretchViewImage(reader.read());
}
