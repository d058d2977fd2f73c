#pragma once

#include <QPointer>

#include "entity/designed/uShowedMedia.h"

class QWidget;
class TMediaObject_Video;

// The video on the show panel: a black panel at the media's rectangle; the
// picture itself reaches the show panel in the recorded frames.
class TShowedMedia_Video : public TShowedMedia {
 public:
  // pnlShow may be null (no window): nothing is placed then.
  TShowedMedia_Video(TMediaObject_Video* aMediaObject, QWidget* pnlShow);
  ~TShowedMedia_Video() override;

  QWidget* VideoDisplay() const { return FVideoDisplay.data(); }

 private:
  // Owned by the show panel too; freed here when the media goes first.
  QPointer<QWidget> FVideoDisplay;
};
