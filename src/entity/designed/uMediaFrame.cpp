/*
 * Places a media's frame and border on the page. It keeps the render state's rectangles, drawable
 * region and border picture in step either with the design-panel face or, without a face, with the
 * rectangle given directly. The constructor copies EnableMediaFrame into the render state, and
 * OnRenderGeometry is where the frame geometry is derived from BindRect.
 */
#include "entity/designed/uMediaFrame.h"

#include "entity/designed/uFramedMediaObject.h"
#include "entity/designed/uMediaObject.h"

TMediaFrame::TMediaFrame(TMediaObject* aMediaObject, QString aMediaFrameClassName,
                         bool aEnableMediaFrame)
    : TRenderStateMedia(aMediaObject, std::move(aMediaFrameClassName)),
      EnableMediaFrame(aEnableMediaFrame) {
  UpdateRenderState([this](TMediaRenderState& S) { S.EnableMediaFrame = EnableMediaFrame; });
}

TMediaFrame::~TMediaFrame() {
  // The face paints this frame's border: it goes before the border does.
  DetachFace();
}

QRect TMediaFrame::GetFrameRect() const {
  return RenderState().BindRect;
}

QRect TMediaFrame::GetMediaConRect() const {
  return RenderState().MediaConRect;
}

void TMediaFrame::Show(bool IsSetVisible) {
  SetControlVisible(true);
  TRenderStateMedia::Show(IsSetVisible);
}

void TMediaFrame::Hide() {
  SetControlVisible(false);
  TRenderStateMedia::Hide();
}

void TMediaFrame::SetFrameRect(const QRect& FrameRect) {
  // With a face, the control is moved first and the render geometry is then re-read from it.
  // Without one, the same rectangle serves as both arguments.
  if (Face()) {
    PlaceControl(FrameRect);
    RefreshRenderGeometry();
    return;
  }
  PlaceWithoutControls(FrameRect, FrameRect);
}

void TMediaFrame::SetFrameBorder(const TFramedMediaObject& Model) {
  FrameBorder.FrameBorderWidth = Model.FrameBorderWidth;
  // A stored style outside fbsNone..fbsTexture falls back to fbsNone instead of being cast as it
  // stands.
  FrameBorder.FrameBorderStyle = static_cast<TFrameBorderStyle>(
      Model.FrameBorderStyle >= fbsNone && Model.FrameBorderStyle <= fbsTexture
          ? Model.FrameBorderStyle
          : fbsNone);
  FrameBorder.FrameBorderColor = Model.FrameBorderColor;
  // The texture is reloaded only when the picture path changed or no texture image is loaded yet.
  if (FrameBorder.FrameBorderTexturePic() != Model.FrameBorderTexturePic ||
      FrameBorder.TextureImage().isNull())
    FrameBorder.SetFrameBorderTexturePic(Model.FrameBorderTexturePic);
  RefreshBorder();
}

void TMediaFrame::RefreshBorder() {
  if (IMediaFace* face = Face()) face->RefreshFrame();
  RefreshRenderState();
}

void TMediaFrame::OnRenderGeometry(TMediaRenderState& State) {
  // Without a frame, the content fills the whole bound rectangle, all of it is drawn, and there is
  // no border picture or border region.
  if (!EnableMediaFrame) {
    State.MediaConRect = State.BindRect;
    State.DrawRgn = QRegion(State.BindRect);
    State.BorderBmp = QImage();
    State.BorderRgn = QRegion();
    return;
  }
  // From the border, not from the content control: the control may not have
  // been re-laid yet when the panel's resize reaches us.
  const QRect local(QPoint(0, 0), State.BindRect.size());
  State.MediaConRect = FrameBorder.GetMediaConRect(State.BindRect);
  State.DrawRgn =
      QRegion(State.BindRect).subtracted(FrameBorder.GetBorderTransparentRgn(State.BindRect));
  // The border picture and its region use frame-local coordinates with origin 0,0, while
  // MediaConRect and DrawRgn stay in page coordinates.
  State.BorderBmp = FrameBorder.PaintBorderBmp(local.size());
  State.BorderRgn = FrameBorder.GetPaintedBorderRgn(local);
}

bool TMediaFrame::StoreControlRect(TFramedMediaObject& Model) const {
  if (!Face()) return false;
  const QRect rect = ControlRect();
  Model.Left = rect.left();
  Model.Top = rect.top();
  Model.Width = rect.width();
  Model.Height = rect.height();
  return true;
}
