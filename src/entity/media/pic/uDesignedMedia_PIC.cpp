/*
 * Shows a picture media. ShowPic loads the model's file and applies transparency, blend and the
 * display style, which may resize the model to the picture. SetDrawBMP then prepares the picture
 * at content size into the render state, and SampleContent hands that to frames. The remembered
 * size lets the media get its earlier size back when it leaves own-size mode, and load failures
 * are reported once per path.
 */
#include "entity/media/pic/uDesignedMedia_PIC.h"

#include <QFileInfo>
#include <algorithm>

#include "common/components/drawing/uDrawGraphEx.h"
#include "common/components/drawing/uPictureFailureReport.h"
#include "entity/designed/uVideoFrameMedia.h"
#include "entity/media/pic/uMediaObject_PIC.h"

TDesignedMedia_PIC::TDesignedMedia_PIC(TMediaObject_PIC* aMediaObject)
    : TMediaFrame(aMediaObject, QStringLiteral("TVideoFrameMedia__PIC"), true),
      Model(aMediaObject) {
  EnableFullScreen = true;
  CurrentSizeModel = Model->SizeModel;
  AttachFace(CreateFace());
  SetFrameBorder(*Model);
  SetFrameRect(QRect(Model->Left, Model->Top, Model->Width, Model->Height));
  ShowPic();
  SetDrawBMP();
}

TDesignedMedia_PIC::~TDesignedMedia_PIC() {
  DetachFace();
}

void TDesignedMedia_PIC::ReportOnce(const QString& Path, const QString& Error) {
  // Painting and refreshing load again and again: each path is told once.
  if (Path == FReportedPath) return;
  FReportedPath = Path;
  TPictureFailureReport::Tell(Error);
}

void TDesignedMedia_PIC::LoadPicture() {
  const QString path = Model->PICPath.trimmed();
  if (path.isEmpty()) {
    // No picture chosen is no failure: the media shows the placeholder.
    FPicture = QImage();
    FLastLoadError.clear();
    return;
  }
  const TDrawGraphEx::TPicture loaded = TDrawGraphEx::LoadFromFile(path);
  FPicture = loaded.Image;
  FLastLoadError = loaded.Error;
  // A good load forgets the reported path, so the same file failing again later is reported again.
  if (!loaded.IsOk())
    ReportOnce(path, loaded.Error);
  else
    FReportedPath.clear();
}

void TDesignedMedia_PIC::ShowPic() {
  // The blend is held to 0..10 whatever the model holds; for example, 15 becomes 10.
  const std::int32_t blend = std::clamp(Model->BlendVal, 0, 10);
  SetRenderLook(Model->IsTransparent, blend);
  LoadPicture();
  if (IMediaFace* face = Face()) face->RefreshContent();
  const int border = FrameBorder.GetBorderWidth(Model->Width);
  switch (Model->SizeModel) {
    case 1:
      // The picture's own size: the media takes it, border included.
      if (!FPicture.isNull()) {
        // The earlier size is saved only on entering mode 1, so later refreshes in mode 1 don't
        // overwrite it with the picture's size.
        if (CurrentSizeModel != 1) {
          PicWidthOnAutoModel = Model->Width;
          PicHeightOnAutoMode = Model->Height;
        }
        // For example, a 200x100 picture with a border of 2 makes the media 204x104.
        Model->Width = FPicture.width() + 2 * border;
        Model->Height = FPicture.height() + 2 * border;
      }
      break;
    default:
      // Leaving mode 1 restores the saved size; if nothing was saved (zeros), the current size
      // stays.
      if (CurrentSizeModel == 1 && PicWidthOnAutoModel > 0 && PicHeightOnAutoMode > 0) {
        Model->Width = PicWidthOnAutoModel;
        Model->Height = PicHeightOnAutoMode;
      }
      break;
  }
  CurrentSizeModel = Model->SizeModel;
  // At the picture's own size the handles may move it but not resize it.
  SetEnabledZoom(Model->SizeModel != 1);
  SetFrameRect(QRect(Model->Left, Model->Top, Model->Width, Model->Height));
}

void TDesignedMedia_PIC::SetDrawBMP() {
  const QSize size = GetMediaConRect().size();
  QImage prepared = TDrawGraphEx::PreparePicture(FPicture, size, Model->SizeModel);
  UpdateRenderState([&](TMediaRenderState&) { FDrawBMP = std::move(prepared); });
}

void TDesignedMedia_PIC::RefreshMedia() {
  SetFrameBorder(*Model);
  ShowPic();
  SetDrawBMP();
  Model->WriteMediaData();
}

void TDesignedMedia_PIC::UpdatePosition() {
  StoreControlRect(*Model);
  // A picture file deleted meanwhile leaves the placeholder.
  if (!Model->PICPath.trimmed().isEmpty() && !QFileInfo(Model->PICPath.trimmed()).isFile()) {
    // Only the loaded picture is dropped; the SetDrawBMP below then prepares from the null image.
    FPicture = QImage();
    if (IMediaFace* face = Face()) face->RefreshContent();
  }
  SetDrawBMP();
}

void TDesignedMedia_PIC::SampleContent(TVideoFrameMedia& VideoFrameMedia,
                                       const TMediaRenderState&) {
  SampleMedia(VideoFrameMedia, FDrawBMP);
}
