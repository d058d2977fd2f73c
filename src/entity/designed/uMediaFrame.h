#pragma once

#include <QRect>
#include <QString>

#include "entity/designed/uFrameBorder.h"
#include "entity/designed/uRenderStateMedia.h"

class TFramedMediaObject;

// The part of a designed media that places it on the page: the frame with
// its border around the content. On a design panel the face shows it as a
// frame panel around the content control; without one the frame exists only
// as rectangles in the render state, with the same border pixels.
class TMediaFrame : public TRenderStateMedia {
 public:
  TMediaFrame(TMediaObject* aMediaObject, QString aMediaFrameClassName, bool aEnableMediaFrame);
  ~TMediaFrame() override;

  const bool EnableMediaFrame;
  TFrameBorder FrameBorder;

  // The frame rectangle on the page (the bound control's geometry).
  QRect GetFrameRect() const;
  // The content's rectangle on the page.
  QRect GetMediaConRect() const;

  // The frame shows and hides with the media: a page view hides every
  // control and shows those it places.
  void Show(bool IsSetVisible) override;
  void Hide() override;

 protected:
  // Places the frame on the page: the face's geometry, or the rectangles
  // alone without a design panel.
  void SetFrameRect(const QRect& FrameRect);
  // Copies the bound control's rectangle into the model's geometry; false
  // (and nothing copied) without a design panel.
  bool StoreControlRect(TFramedMediaObject& Model) const;
  // Copies the border properties of the model and repaints the border.
  void SetFrameBorder(const TFramedMediaObject& Model);
  void RefreshBorder();

  void OnRenderGeometry(TMediaRenderState& State) override;
};
