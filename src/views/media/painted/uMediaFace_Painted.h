#pragma once

#include <QPointer>

#include "views/designpanel/uMediaFrameFace.h"
#include "views/media/painted/uPaintedContentView.h"

class IPaintedContent;

// The design face of a framed media that paints its own content (the
// scrolling text, the label, the slideshow): the frame with a
// TPaintedContentView inside.
class TMediaFace_Painted : public TMediaFrameFace {
 public:
  TMediaFace_Painted(TMediaFrame& aMedia, IPaintedContent& aContent, QWidget* aPageContainer);

  TPaintedContentView* View() const { return FView.data(); }
  void RefreshContent() override;

 private:
  QPointer<TPaintedContentView> FView;
};
