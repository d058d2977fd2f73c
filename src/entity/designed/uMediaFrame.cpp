#include "entity/designed/uMediaFrame.h"

#include "entity/designed/uMediaObject.h"
#include "entity/media/common/uFramedMediaObject.h"
#include "entity/programme/uScenePage.h"

TMediaFrame::TMediaFrame(TMediaObject* aMediaObject, QString aMediaFrameClassName,
                         bool aEnableMediaFrame)
    : TRenderStateMedia(aMediaObject, std::move(aMediaFrameClassName)),
      EnableMediaFrame(aEnableMediaFrame) {
  TScenePage* page = aMediaObject ? aMediaObject->ScenePage : nullptr;
  FPageContainer = page ? page->PageContainer.data() : nullptr;
  if (FPageContainer && EnableMediaFrame) {
    FFramePanel = std::make_unique<TFramePanel>(FPageContainer.data(), FrameBorder);
    FFramePanel->OnMediaFrameSize = [this] { OnMediaFrameSize(); };
    FFramePanel->show();
  }
  UpdateRenderState([this](TMediaRenderState& S) { S.EnableMediaFrame = EnableMediaFrame; });
}

TMediaFrame::~TMediaFrame() {
  // The content belongs to the concrete media, which has freed it by now;
  // the panel goes with the frame.
  StopTrackingControls();
  FFramePanel.reset();
}

QRect TMediaFrame::GetFrameRect() const {
  return RenderState().BindRect;
}

QRect TMediaFrame::GetMediaConRect() const {
  return RenderState().MediaConRect;
}

void TMediaFrame::Show(bool IsSetVisible) {
  if (FFramePanel) FFramePanel->show();
  TRenderStateMedia::Show(IsSetVisible);
}

void TMediaFrame::Hide() {
  if (FFramePanel) FFramePanel->hide();
  TRenderStateMedia::Hide();
}

void TMediaFrame::SetMediaFrame(QWidget* aMediaCon) {
  FMediaCon = aMediaCon;
  if (!aMediaCon) return;
  if (FFramePanel) {
    aMediaCon->setParent(FFramePanel.get());
    aMediaCon->show();
    SetMediaControls(FFramePanel.get(), aMediaCon);
    OnMediaFrameSize();
  } else {
    SetMediaControls(aMediaCon, aMediaCon);
  }
}

void TMediaFrame::SetFrameRect(const QRect& FrameRect) {
  if (QWidget* bindCon = BindCon()) {
    bindCon->setGeometry(FrameRect);
    RefreshRenderGeometry();
    return;
  }
  PlaceWithoutControls(FrameRect, FrameRect);
}

void TMediaFrame::SetFrameBorder(const TFramedMediaObject& Model) {
  FrameBorder.FrameBorderWidth = Model.FrameBorderWidth;
  FrameBorder.FrameBorderStyle = static_cast<TFrameBorderStyle>(
      Model.FrameBorderStyle >= fbsNone && Model.FrameBorderStyle <= fbsTexture
          ? Model.FrameBorderStyle
          : fbsNone);
  FrameBorder.FrameBorderColor = Model.FrameBorderColor;
  if (FrameBorder.FrameBorderTexturePic() != Model.FrameBorderTexturePic ||
      FrameBorder.TextureImage().isNull())
    FrameBorder.SetFrameBorderTexturePic(Model.FrameBorderTexturePic);
  RefreshBorder();
}

void TMediaFrame::RefreshBorder() {
  OnMediaFrameSize();
  if (FFramePanel) FFramePanel->update();
  RefreshRenderState();
}

void TMediaFrame::OnMediaFrameSize() {
  if (!FFramePanel || !FMediaCon) return;
  FMediaCon->setGeometry(FrameBorder.GetMediaConRect(FFramePanel->rect()));
}

void TMediaFrame::OnRenderGeometry(TMediaRenderState& State) {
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
  State.BorderBmp = FrameBorder.PaintBorderBmp(local.size());
  State.BorderRgn = FrameBorder.GetPaintedBorderRgn(local);
}
