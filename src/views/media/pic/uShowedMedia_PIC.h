#pragma once

#include <QPointer>

#include "entity/designed/uShowedMedia.h"

class QWidget;
class TMediaObject_PIC;
class TTsHQImage;

// The picture on the show panel: a stretched picture control at the
// media's rectangle, made only when the picture file exists and decodes.
class TShowedMedia_PIC : public TShowedMedia {
 public:
  // pnlShow may be null (no window): nothing is placed then.
  TShowedMedia_PIC(TMediaObject_PIC* aMediaObject, QWidget* pnlShow);
  ~TShowedMedia_PIC() override;

  // The picture control; null when nothing was placed.
  TTsHQImage* Image() const;

 private:
  // Owned by the show panel too; freed here when the media goes first.
  QPointer<TTsHQImage> FImage;
};
