/*
 * Builds the frame panel when the media's frame is enabled and a page container is given, then
 * accepts the content from the concrete face. With a panel, the content is reparented into it and
 * laid inside the border, and the panel becomes the bound control; without one, the content alone
 * is bound. Every panel resize re-lays the content and reports the new size to the media.
 */
#include "views/designpanel/uMediaFrameFace.h"

#include "entity/designed/uMediaFrame.h"

TMediaFrameFace::TMediaFrameFace(TMediaFrame& aMedia, QWidget* aPageContainer)
    : TMediaControlFace(aMedia), FFrame(aMedia), FPageContainer(aPageContainer) {
  // Without an enabled frame or a container, no panel exists and ContentParent falls back to the
  // container.
  if (!FFrame.EnableMediaFrame || !aPageContainer) return;
  FFramePanel = std::make_unique<TFramePanel>(aPageContainer, FFrame.FrameBorder);
  FFramePanel->OnMediaFrameSize = [this] {
    LayContent();
    Media.OnFaceResized();
  };
  FFramePanel->show();
}

TMediaFrameFace::~TMediaFrameFace() {
  StopFollowing();
  // The resize callback is cleared first, so no late resize calls back into this half-destroyed
  // face.
  if (FFramePanel) FFramePanel->OnMediaFrameSize = nullptr;
  // The content goes first, then the panel that carried it.
  delete FContent.data();
  FFramePanel.reset();
}

QWidget* TMediaFrameFace::ContentParent() const {
  return FFramePanel ? static_cast<QWidget*>(FFramePanel.get()) : FPageContainer.data();
}

void TMediaFrameFace::SetContent(QWidget* aContent) {
  FContent = aContent;
  if (!aContent) return;
  if (FFramePanel) {
    aContent->setParent(FFramePanel.get());
    aContent->show();
    // The control face is told it owns nothing: this face deletes the content and the panel
    // itself.
    SetControls(FFramePanel.get(), aContent, false);
    LayContent();
  } else {
    SetControls(aContent, aContent, false);
  }
}

void TMediaFrameFace::LayContent() {
  if (!FFramePanel || !FContent) return;
  FContent->setGeometry(FFrame.FrameBorder.GetMediaConRect(FFramePanel->rect()));
}

void TMediaFrameFace::RefreshFrame() {
  LayContent();
  Media.OnFaceResized();
  if (FFramePanel) FFramePanel->update();
}
