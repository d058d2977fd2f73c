#pragma once

#include <QImage>
#include <QString>
#include <atomic>
#include <cstdint>

#include "common/components/tscamera/uCameraBackground.h"
#include "common/components/tscamera/uTSCamera.h"
#include "entity/designed/uIPaintedContent.h"
#include "entity/designed/uMediaFrame.h"

class TMediaObject_Camera;

// The camera media on the page. While a show plays, its camera shares the
// device's hub and every sample takes the device's latest picture (the
// render thread scales and keys it). On the design panel it shows a still
// of the last picture, or a placeholder.
//
// A device that is not there (a project from another computer, a camera
// unplugged) leaves the media offline: it keeps every setting, saves them
// back unchanged and shows the placeholder, and is never dropped.
class TDesignedMedia_Camera : public TMediaFrame, public IPaintedContent {
 public:
  // Samples delivered empty after the media is built, while the device
  // settles.
  static constexpr int csSkipFrames = 15;

  TDesignedMedia_Camera(TMediaObject_Camera* aMediaObject, bool IsDeSerialize,
                        TTSCamera::TDeviceLister aLister = nullptr);
  ~TDesignedMedia_Camera() override;

  std::int32_t Play() override;
  std::int32_t Pause() override;
  std::int32_t Stop() override;
  std::int32_t Reset() override;
  void SafeStop() override;
  bool IsSafeStopped() override;
  void RefreshMedia() override;
  void UpdatePosition() override;

  // The model's keying settings into the samples; the background picture
  // is loaded again when its path or the media's size changed.
  void SetBackMixingParameter();

  // The bound device is not in the system's list.
  bool IsOffline() const { return !TSCamera.IsBound(); }
  // The camera runs and its device delivers (false again after a failure).
  bool IfStartPlay() const { return FIfStartPlay.load(); }
  std::int32_t SkipFrameCount() const { return FSkipFrameCount.load(); }

  // IPaintedContent: the last picture, or the placeholder.
  void PaintContent(QImage& Target) override;
  int RepaintInterval() const override;

  TMediaObject_Camera* const Model;
  TTSCamera TSCamera;

 protected:
  void SampleContent(TVideoFrameMedia& VideoFrameMedia, const TMediaRenderState& State) override;
  void OnFaceResized() override { SetBackMixingParameter(); }

 private:
  void ReportMissingCamera();
  void ReportBackground(const TCameraBackground::TLoad& Load, const QString& Path);

  TCameraBackground FBackground;
  QString FReportedBackground;  // GUI thread
  std::atomic<bool> FIfStartPlay{false};
  std::atomic<int> FSkipFrameCount{0};
  // Under the render-state lock: the keying settings the samples carry.
  bool FEnableVirtualBackground = false;
  bool FIsBackgroundTransparence = false;
  std::int32_t FBackColor = 0xFF0000;
  std::int32_t FBackColorDriftVal = 80;
};
