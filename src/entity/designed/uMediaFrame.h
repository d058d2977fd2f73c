#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "entity/designed/uFrameBorder.h"
#include "entity/designed/uFramePanel.h"
#include "entity/designed/uRenderStateMedia.h"

class TFramedMediaObject;

// The part of a designed media that places it on the page: the frame panel
// with its border around the content control. On a design panel the frame
// panel is a child of the page container; without one (the command line)
// the frame exists only as rectangles in the render state, with the same
// border pixels.
class TMediaFrame : public TRenderStateMedia {
 public:
  TMediaFrame(TMediaObject* aMediaObject, QString aMediaFrameClassName, bool aEnableMediaFrame);
  ~TMediaFrame() override;

  const bool EnableMediaFrame;
  TFrameBorder FrameBorder;
  QWidget* PageContainer() const { return FPageContainer.data(); }
  TFramePanel* FramePanel() const { return FFramePanel.get(); }

  // The frame rectangle on the page (the bound control's geometry).
  QRect GetFrameRect() const;
  // The content's rectangle on the page.
  QRect GetMediaConRect() const;

  // The frame panel shows and hides with the media: a page view hides every
  // control and shows those it places.
  void Show(bool IsSetVisible) override;
  void Hide() override;

 protected:
  // Puts the content into the frame; the content control is owned by the
  // concrete media and must outlive nothing here.
  void SetMediaFrame(QWidget* aMediaCon);
  // Places the frame on the page: the bound control's geometry, or the
  // rectangles alone without a design panel.
  void SetFrameRect(const QRect& FrameRect);
  // Copies the border properties of the model and repaints the border.
  void SetFrameBorder(const TFramedMediaObject& Model);
  void RefreshBorder();
  // Re-lays the content inside the border (the panel was resized).
  virtual void OnMediaFrameSize();

  void OnRenderGeometry(TMediaRenderState& State) override;

 private:
  QPointer<QWidget> FPageContainer;
  std::unique_ptr<TFramePanel> FFramePanel;
  QPointer<QWidget> FMediaCon;
};
