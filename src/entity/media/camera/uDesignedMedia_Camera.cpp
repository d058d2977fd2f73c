#include "entity/media/camera/uDesignedMedia_Camera.h"

#include <QPainter>

#include "common/components/drawing/uPictureFailureReport.h"
#include "common/components/uPublicComponent.h"
#include "common/params/uCameraNames.h"
#include "common/params/uPublicParameter.h"
#include "common/params/uSystemParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/media/camera/uMediaObject_Camera.h"
#include "entity/media/camera/uVideoFrameMedia_Camera.h"

namespace {
// While a show plays the design face is hidden; on the panel the still is
// repainted only when the media says so.
constexpr int kNoRepaint = 0;
}  // namespace

TDesignedMedia_Camera::TDesignedMedia_Camera(TMediaObject_Camera* aMediaObject, bool IsDeSerialize,
                                             TTSCamera::TDeviceLister aLister)
    : TMediaFrame(aMediaObject, QStringLiteral("TVideoFrameMedia_Camera"), true),
      Model(aMediaObject),
      TSCamera(aMediaObject->CameraDeviceIndex, std::move(aLister)) {
  EnableFullScreen = true;
  AttachFace(CreateFace());
  // A loaded camera goes to where the camera chosen for its index sits now.
  if (IsDeSerialize) {
    std::vector<QString> names;
    for (const TCameraDevice& device : TSCamera.Devices()) names.push_back(device.Name);
    Model->CameraDeviceIndex = TCameraNames::Rebind(Model->CameraDeviceIndex, names);
  }
  // A device missing now is told to the load's warnings; the media stays,
  // offline, with its settings.
  if (!TSCamera.BindCameraDevice(Model->CameraDeviceIndex)) {
    if (IsDeSerialize) ReportMissingCamera();
  } else if (!IsDeSerialize) {
    TCameraNames::Remember(Model->CameraDeviceIndex, TSCamera.Device().Name);
  }
  SetFrameBorder(*Model);
  SetFrameRect(QRect(Model->Left, Model->Top, Model->Width, Model->Height));
  SetBackMixingParameter();
}

TDesignedMedia_Camera::~TDesignedMedia_Camera() {
  TSCamera.Stop();
  DetachFace();
}

void TDesignedMedia_Camera::ReportMissingCamera() {
  TPublic* pub = Sys ? Sys->FPublicObject.get() : nullptr;
  TLoadProjectPrompt* prompt =
      pub && pub->PublicComponent ? pub->PublicComponent->LoadProjectPrompt.get() : nullptr;
  const TSystemParameter* settings =
      pub && pub->FPubParameter ? pub->FPubParameter->SystemParameter.get() : nullptr;
  if (prompt && settings && settings->IsLoadingProject) prompt->IfInstallCamera = false;
}

void TDesignedMedia_Camera::ReportBackground(const TCameraBackground::TLoad& Load,
                                             const QString& Path) {
  if (!Load.Changed) return;
  if (Load.Error.isEmpty()) {
    FReportedBackground.clear();
    return;
  }
  // Every resize loads again: each path is told once.
  if (Path == FReportedBackground) return;
  FReportedBackground = Path;
  TPictureFailureReport::Tell(Load.Error);
}

void TDesignedMedia_Camera::SetBackMixingParameter() {
  const bool imageMode = Model->EnableVirtualBackground && !Model->IsBackgroundTransparence;
  // In transparent mode the media beneath stay sampled: the camera does
  // not cover them.
  SetRenderLook(Model->EnableVirtualBackground && Model->IsBackgroundTransparence, 0);
  UpdateRenderState([&](TMediaRenderState&) {
    FEnableVirtualBackground = Model->EnableVirtualBackground;
    FIsBackgroundTransparence = Model->IsBackgroundTransparence;
    FBackColor = Model->SourceImage_BackColor;
    FBackColorDriftVal = Model->SourceImage_BackColorDriftVal;
  });
  if (!imageMode) return;
  const QString path = Model->BackgroundImagePath;
  ReportBackground(FBackground.SetBackground(path, GetMediaConRect().size()), path);
}

std::int32_t TDesignedMedia_Camera::Play() {
  TMediaFrame::Play();
  FIfStartPlay = TSCamera.Play();
  return 0;
}

std::int32_t TDesignedMedia_Camera::Pause() {
  TMediaFrame::Pause();
  TSCamera.Stop();
  FIfStartPlay = false;
  if (IMediaFace* face = Face()) face->RefreshContent();
  return 0;
}

std::int32_t TDesignedMedia_Camera::Stop() {
  TMediaFrame::Stop();
  TSCamera.Stop();
  FIfStartPlay = false;
  if (IMediaFace* face = Face()) face->RefreshContent();
  return 0;
}

std::int32_t TDesignedMedia_Camera::Reset() {
  return 0;
}

void TDesignedMedia_Camera::SafeStop() {
  TMediaFrame::SafeStop();
  TSCamera.Stop();
  FIfStartPlay = false;
}

bool TDesignedMedia_Camera::IsSafeStopped() {
  return TMediaFrame::IsSafeStopped() && !TSCamera.IsPlaying();
}

void TDesignedMedia_Camera::RefreshMedia() {
  if (Model->CameraDeviceIndex != TSCamera.CameraDeviceIndex() || IsOffline()) {
    // Another device: a playing camera moves to it at once, a stopped one
    // at its next start.
    const bool playing = TSCamera.IsPlaying();
    TSCamera.Stop();
    if (TSCamera.BindCameraDevice(Model->CameraDeviceIndex))
      TCameraNames::Remember(Model->CameraDeviceIndex, TSCamera.Device().Name);
    if (playing) FIfStartPlay = TSCamera.Play();
  }
  SetFrameBorder(*Model);
  SetFrameRect(QRect(Model->Left, Model->Top, Model->Width, Model->Height));
  SetBackMixingParameter();
  if (IMediaFace* face = Face()) face->RefreshContent();
  Model->WriteMediaData();
}

void TDesignedMedia_Camera::UpdatePosition() {
  StoreControlRect(*Model);
  SetBackMixingParameter();
}

void TDesignedMedia_Camera::SampleContent(TVideoFrameMedia& VideoFrameMedia,
                                          const TMediaRenderState&) {
  auto* snapshot = dynamic_cast<TVideoFrameMedia_Camera*>(&VideoFrameMedia);
  VideoFrameMedia.MeadiaBMP = QImage();
  if (!snapshot || !FIfStartPlay.load()) return;
  // A device that failed (in this show or after an earlier one worked)
  // clears the start: the sampler never waits for it, and nothing of an
  // older picture is shown as if it were live.
  if (TSCamera.Failed()) {
    FIfStartPlay = false;
    return;
  }
  if (FSkipFrameCount.load() < csSkipFrames) {
    ++FSkipFrameCount;
    return;
  }
  SampleMedia(VideoFrameMedia, TSCamera.LatestFrame());
  snapshot->EnableVirtualBackground = FEnableVirtualBackground;
  snapshot->IsBackgroundTransparence = FIsBackgroundTransparence;
  snapshot->SourceImage_BackColor = FBackColor;
  snapshot->SourceImage_BackColorDriftVal = FBackColorDriftVal;
  snapshot->BackgroundImage =
      FEnableVirtualBackground && !FIsBackgroundTransparence ? FBackground.Image() : QImage();
}

void TDesignedMedia_Camera::PaintContent(QImage& Target) {
  QPainter painter(&Target);
  const QImage still = TSCamera.Still();
  if (!still.isNull()) {
    painter.drawImage(Target.rect(), still);
    return;
  }
  // The placeholder: a dark field naming the camera, or saying it is absent.
  painter.fillRect(Target.rect(), QColor(0x40, 0x40, 0x40));
  painter.setPen(Qt::white);
  const QString text = IsOffline() ? QStringLiteral("摄像头不存在") : QStringLiteral("摄像头");
  painter.drawText(Target.rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
}

int TDesignedMedia_Camera::RepaintInterval() const {
  return kNoRepaint;
}
