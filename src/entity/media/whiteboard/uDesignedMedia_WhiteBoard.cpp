/*
 * Keeps the page background as a colour and an optional picture scaled to the model's size, both
 * under the render-state lock. RefreshMedia places the media over the whole page, stores the
 * colour, loads the picture, and then hands both to the page face. SampleContent copies them into
 * a whiteboard frame, where a null picture means colour mode.
 */
#include "entity/media/whiteboard/uDesignedMedia_WhiteBoard.h"

#include "common/components/drawing/uDrawGraphEx.h"
#include "common/components/drawing/uPictureFailureReport.h"
#include "entity/designed/uIMediaPage.h"
#include "entity/designed/uIPageFace.h"
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"
#include "entity/media/whiteboard/uVideoFrameMedia_WhiteBoard.h"
#include "platform/av/uImageScaler.h"

TDesignedMedia_WhiteBoard::TDesignedMedia_WhiteBoard(TMediaObject_WhiteBoard* aMediaObject)
    : TRenderStateMedia(aMediaObject, QStringLiteral("TVideoFrameMedia_WhiteBoard")),
      Model(aMediaObject) {
  // Refreshing at construction gives the page its background before any later refresh.
  RefreshMedia();
}

QImage TDesignedMedia_WhiteBoard::DestPic() const {
  auto lock = LockRenderState();
  return FDestPic;
}

void TDesignedMedia_WhiteBoard::LoadFromFile(const QString& Path) {
  QImage page;
  const QString path = Path.trimmed();
  if (!path.isEmpty()) {
    const TDrawGraphEx::TPicture loaded = TDrawGraphEx::LoadFromFile(path);
    if (loaded.IsOk()) {
      page = TImageScaler::Scale(loaded.Image, Model->Width, Model->Height,
                                 TImageScaler::TQuality::Bilinear);
      // Clearing the remembered path lets a later failure of the same file be reported again.
      FReportedPath.clear();
    } else if (path != FReportedPath) {
      // A path that keeps failing is reported once, not on every refresh.
      FReportedPath = path;
      TPictureFailureReport::Tell(loaded.Error);
    }
  }
  // An empty path or a failed load stores a null picture, which puts the frame in colour mode.
  UpdateRenderState([&](TMediaRenderState&) { FDestPic = std::move(page); });
}

void TDesignedMedia_WhiteBoard::RefreshMedia() {
  // The whiteboard is the page: it covers all of it, bottom of every order.
  PlaceWithoutControls(QRect(0, 0, Model->Width, Model->Height),
                       QRect(0, 0, Model->Width, Model->Height));
  const std::int32_t color = Model->BackGroundColor;
  UpdateRenderState([&](TMediaRenderState&) { FBackGroundColor = color; });
  // The picture is loaded before PaintPageContainer, which reads it through DestPic.
  LoadFromFile(Model->BackGroundPICPath);
  PaintPageContainer();
}

void TDesignedMedia_WhiteBoard::PaintPageContainer() {
  IMediaPage* page = Model->MediaPage;
  if (IPageFace* face = page ? page->Face() : nullptr)
    face->SetBackground(DestPic(), Model->BackGroundColor);
}

void TDesignedMedia_WhiteBoard::UpdatePosition() {
  IMediaPage* page = Model->MediaPage;
  if (IPageFace* face = page ? page->Face() : nullptr) {
    const QSize size = face->Size();
    Model->Width = size.width();
    Model->Height = size.height();
  }
}

void TDesignedMedia_WhiteBoard::SampleContent(TVideoFrameMedia& VideoFrameMedia,
                                              const TMediaRenderState&) {
  auto* board = dynamic_cast<TVideoFrameMedia_WhiteBoard*>(&VideoFrameMedia);
  // Frames of any other kind are left unchanged.
  if (!board) return;
  board->BackGroundColor = FBackGroundColor;
  board->IsBackGroundColorModel = FDestPic.isNull();
  board->MeadiaBMP = FDestPic;
}
