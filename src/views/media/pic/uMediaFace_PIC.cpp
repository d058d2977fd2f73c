/*
 * Design face of the picture media: a TTsHQImage in the frame that RefreshContent fully resets
 * from the media's model and picture on each call.
 */
#include "views/media/pic/uMediaFace_PIC.h"

#include <algorithm>

#include "entity/media/pic/uDesignedMedia_PIC.h"
#include "entity/media/pic/uMediaObject_PIC.h"

TMediaFace_PIC::TMediaFace_PIC(TDesignedMedia_PIC& aMedia, QWidget* aPageContainer)
    : TMediaFrameFace(aMedia, aPageContainer), FPicMedia(aMedia) {
  FPic = new TTsHQImage(ContentParent());
  SetContent(FPic.data());
}

void TMediaFace_PIC::RefreshContent() {
  if (!FPic) return;
  // Model is dereferenced without a check, so the media must hold a model whenever a refresh runs.
  const TMediaObject_PIC& model = *FPicMedia.Model;
  FPic->SetSizeModel(model.SizeModel);
  FPic->SetTransparent(model.IsTransparent);
  // BlendVal is forced into 0..10, e.g. 15 becomes 10 and -3 becomes 0.
  FPic->SetBlendVal(std::clamp(model.BlendVal, 0, 10));
  FPic->SetPicture(FPicMedia.Picture());
}
