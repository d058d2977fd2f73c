#pragma once

#include <QPointer>
#include <memory>

#include "views/designpanel/uFramePanel.h"
#include "views/designpanel/uMediaControlFace.h"

class TMediaFrame;

// The face of a framed media: the frame panel on the page container, which
// paints the media's border and carries the content inset by it (without a
// frame the content sits on the container itself). The concrete kind's face
// makes the content and hands it over with SetContent.
class TMediaFrameFace : public TMediaControlFace {
 public:
  TMediaFrameFace(TMediaFrame& aMedia, QWidget* aPageContainer);
  ~TMediaFrameFace() override;

  TFramePanel* FramePanel() const { return FFramePanel.get(); }

  void RefreshFrame() override;

 protected:
  // The parent the content is made on.
  QWidget* ContentParent() const;
  // Takes the content (owned by the face from now on) and lays it inside the
  // border.
  void SetContent(QWidget* aContent);

 private:
  void LayContent();

  TMediaFrame& FFrame;
  std::unique_ptr<TFramePanel> FFramePanel;
  QPointer<QWidget> FPageContainer;
  QPointer<QWidget> FContent;
};
