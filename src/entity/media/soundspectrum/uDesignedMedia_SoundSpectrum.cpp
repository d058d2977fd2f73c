/*
 * Shows the sound spectrum taken from the page. Refresh decides under FRefreshLock whether a new
 * picture is due, then fills SoundSpectrum outside the lock. Play and Stop switch the refresh
 * interval between the playing and stopped values. Painting the face and sampling a frame both
 * call Refresh(false) and then read SoundSpectrum, so both see the same measurement.
 */
#include "entity/media/soundspectrum/uDesignedMedia_SoundSpectrum.h"

#include "entity/designed/uIMediaPage.h"
#include "entity/media/soundspectrum/uMediaObject_SoundSpectrum.h"
#include "entity/media/soundspectrum/uVideoFrameMedia__SoundSpectrum.h"

TDesignedMedia_SoundSpectrum::TDesignedMedia_SoundSpectrum(TMediaObject_SoundSpectrum* aMediaObject)
    : TMediaFrame(aMediaObject, QStringLiteral("TVideoFrameMedia__SoundSpectrum"), true),
      Model(aMediaObject) {
  EnableFullScreen = false;
  AttachFace(CreateFace());
  // Always drawn transparent with blend 0; nothing from the model sets these.
  SetRenderLook(true, 0);
  SetFrameBorder(*Model);
  SetFrameRect(QRect(Model->Left, Model->Top, Model->Width, Model->Height));
  SetSoundSpectrumParameter();
  Refresh(true);
}

TDesignedMedia_SoundSpectrum::~TDesignedMedia_SoundSpectrum() {
  DetachFace();
}

TACSSoundSpectrum* TDesignedMedia_SoundSpectrum::Source() const {
  // Without a page there is no source, and ShowSpectrum receives null.
  return Model->MediaPage ? Model->MediaPage->SoundSpectrum() : nullptr;
}

bool TDesignedMedia_SoundSpectrum::IsShowPlaying() const {
  return Model->MediaPage && Model->MediaPage->IsShowPlaying();
}

void TDesignedMedia_SoundSpectrum::SetSoundSpectrumParameter() {
  SoundSpectrum.SetParameter(Model->PointColor, Model->PointHeight, Model->PointSpace,
                             Model->PointWidth);
}

void TDesignedMedia_SoundSpectrum::Refresh(bool Force) {
  // While no show plays, the default picture is shown.
  const bool isDefault = !IsShowPlaying();
  const auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard lock(FRefreshLock);
    const bool due = now - FLastRefresh >= std::chrono::milliseconds(FRefreshMs.load());
    // A refresh goes ahead when forced, when the interval has passed, or when the mode switched
    // between playing and default. A mode switch therefore redraws at once, even inside the
    // interval.
    if (!Force && !due && isDefault == FShowsDefault) return;
    FLastRefresh = now;
    FShowsDefault = isDefault;
  }
  // Called outside the lock, which only guards the timing fields.
  SoundSpectrum.ShowSpectrum(isDefault, Source());
}

void TDesignedMedia_SoundSpectrum::ShowSpectrum() {
  Refresh(false);
  if (IMediaFace* face = Face()) face->RefreshContent();
}

std::int32_t TDesignedMedia_SoundSpectrum::Play() {
  TMediaFrame::Play();
  // Set after the base Play, so the refresh below already uses the playing interval.
  FRefreshMs = PlayingRefreshMs;
  ShowSpectrum();
  return 0;
}

std::int32_t TDesignedMedia_SoundSpectrum::Stop() {
  TMediaFrame::Stop();
  FRefreshMs = StoppedRefreshMs;
  ShowSpectrum();
  return 0;
}

void TDesignedMedia_SoundSpectrum::RefreshMedia() {
  SetSoundSpectrumParameter();
  SetFrameBorder(*Model);
  SetFrameRect(QRect(Model->Left, Model->Top, Model->Width, Model->Height));
  // Forced, so changed point parameters show even inside the interval.
  Refresh(true);
  if (IMediaFace* face = Face()) face->RefreshContent();
  Model->WriteMediaData();
}

void TDesignedMedia_SoundSpectrum::UpdatePosition() {
  StoreControlRect(*Model);
  ShowSpectrum();
}

int TDesignedMedia_SoundSpectrum::RepaintInterval() const {
  // The sample picture does not move.
  return IsShowPlaying() ? FRefreshMs.load() : 0;
}

void TDesignedMedia_SoundSpectrum::PaintContent(QImage& Target) {
  Refresh(false);
  SoundSpectrum.DrawDC_SoundSpectrum(Target, Target.rect());
}

void TDesignedMedia_SoundSpectrum::SampleContent(TVideoFrameMedia& VideoFrameMedia,
                                                 const TMediaRenderState&) {
  auto* snapshot = dynamic_cast<TVideoFrameMedia__SoundSpectrum*>(&VideoFrameMedia);
  if (!snapshot) return;
  // Reading the values never waits for the capture: it only copies what
  // the last measurement left.
  Refresh(false);
  // Values and parameters are copied into the snapshot, which draws them later without the
  // designed media.
  snapshot->Values = SoundSpectrum.SpectrumData();
  snapshot->Parameters = SoundSpectrum.Parameters();
}
