/*
 * Places a black placeholder widget on the show panel at the video media's rectangle when both
 * panel and media exist; the destructor deletes it unless the panel already has.
 */
#include "views/media/video/uShowedMedia_Video.h"

#include <QPalette>
#include <QWidget>

#include "entity/media/video/uMediaObject_Video.h"

TShowedMedia_Video::TShowedMedia_Video(TMediaObject_Video* aMediaObject, QWidget* pnlShow)
    : TShowedMedia(aMediaObject) {
  if (!pnlShow || !aMediaObject) return;
  FVideoDisplay = new QWidget(pnlShow);
  FVideoDisplay->setObjectName(QStringLiteral("VideoDisplay"));
  // Without autoFillBackground the Window colour set below would never be painted and the panel
  // would stay see-through.
  FVideoDisplay->setAutoFillBackground(true);
  QPalette black = FVideoDisplay->palette();
  black.setColor(QPalette::Window, Qt::black);
  FVideoDisplay->setPalette(black);
  FVideoDisplay->setGeometry(aMediaObject->Left, aMediaObject->Top, aMediaObject->Width,
                             aMediaObject->Height);
  FVideoDisplay->show();
}

TShowedMedia_Video::~TShowedMedia_Video() {
  // The QPointer is null if the show panel deleted the widget first, and deleting null does
  // nothing.
  delete FVideoDisplay.data();
}
