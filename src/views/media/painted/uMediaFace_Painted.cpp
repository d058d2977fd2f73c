/*
 * Design face for a media that paints itself: it places a TPaintedContentView in the frame's
 * content area and passes content refreshes on to it.
 */
#include "views/media/painted/uMediaFace_Painted.h"

TMediaFace_Painted::TMediaFace_Painted(TMediaFrame& aMedia, IPaintedContent& aContent,
                                       QWidget* aPageContainer)
    : TMediaFrameFace(aMedia, aPageContainer) {
  FView = new TPaintedContentView(aContent, ContentParent());
  SetContent(FView.data());
  // The first Refresh draws the initial picture and starts the repaint timer when the media moves.
  FView->Refresh();
}

void TMediaFace_Painted::RefreshContent() {
  // The QPointer is null once the view has been destroyed, and the refresh is then skipped.
  if (FView) FView->Refresh();
}
