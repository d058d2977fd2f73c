/*
 * Places a picture control on the show panel at the media's rectangle. This happens only when both
 * panel and media exist and the trimmed path names a regular file that loads. In every other case
 * Image stays null. The destructor deletes the control.
 */
#include "views/media/pic/uShowedMedia_PIC.h"

#include <QFileInfo>

#include "common/components/drawing/uDrawGraphEx.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "views/hqimage/uTsHQImage.h"

TShowedMedia_PIC::TShowedMedia_PIC(TMediaObject_PIC* aMediaObject, QWidget* pnlShow)
    : TShowedMedia(aMediaObject) {
  if (!pnlShow || !aMediaObject) return;
  const QString path = aMediaObject->PICPath.trimmed();
  // A blank path, a missing path or a directory leaves no control.
  if (path.isEmpty() || !QFileInfo(path).isFile()) return;
  // The same guarded loader as the design panel's: only regular files,
  // bounded in size, undecodable ones refused.
  const TDrawGraphEx::TPicture loaded = TDrawGraphEx::LoadFromFile(path);
  // An unreadable picture also leaves no control.
  if (!loaded.IsOk()) return;
  FImage = new TTsHQImage(pnlShow);
  FImage->SetSizeModel(0);
  FImage->setGeometry(aMediaObject->Left, aMediaObject->Top, aMediaObject->Width,
                      aMediaObject->Height);
  FImage->SetPicture(loaded.Image);
  FImage->show();
}

TTsHQImage* TShowedMedia_PIC::Image() const {
  return FImage.data();
}

TShowedMedia_PIC::~TShowedMedia_PIC() {
  // If the show panel already deleted the control, the QPointer is null and deleting null does
  // nothing.
  delete FImage.data();
}
