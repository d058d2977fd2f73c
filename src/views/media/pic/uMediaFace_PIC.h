#pragma once

#include <QPointer>

#include "views/designpanel/uMediaFrameFace.h"
#include "views/hqimage/uTsHQImage.h"

class TDesignedMedia_PIC;

// The picture media on the design panel: a TTsHQImage in the frame, showing
// the media's picture in its size model, colour key and blend.
class TMediaFace_PIC : public TMediaFrameFace {
 public:
  TMediaFace_PIC(TDesignedMedia_PIC& aMedia, QWidget* aPageContainer);

  TTsHQImage* Pic() const { return FPic.data(); }
  void RefreshContent() override;

 private:
  TDesignedMedia_PIC& FPicMedia;
  QPointer<TTsHQImage> FPic;
};
