/*
 * Previews background keying for one camera. The object shares the device's hub and, once Play
 * starts it, runs a worker thread. Each pass of the thread scales the latest frame to FSize, mixes
 * it against a white field with a black outline using the key colour and drift, and hands the
 * result to OnMixed. FStop with its condition variable both paces the loop and stops it, and the
 * destructor sets FStop and joins the thread. A drift of -1 asks the thread to pick the key colour
 * from the camera's top-left pixel once, and then report it through OnAutoPick.
 */
#include "common/components/tscamera/uTSCameraSetBackMixingParam.h"

#include <QPainter>

#include "common/components/drawing/uColorRef.h"
#include "platform/av/uImageScaler.h"
#include "platform/camera/uCameraHub.h"

TTSCameraSetBackMixingParam::TTSCameraSetBackMixingParam(const TCameraDevice& Device, QSize aSize,
                                                         std::int32_t aBackColor,
                                                         std::int32_t aBackColorDriftVal)
    : FSize(aSize),
      FHub(TCameraHub::Acquire(Device)),
      BackgroundImage(aSize, QImage::Format_RGB32),
      FBackColor(aBackColor),
      FBackColorDriftVal(aBackColorDriftVal) {
  // A white field with a black outline shows where the keyed pixels are.
  BackgroundImage.fill(Qt::white);
  QPainter painter(&BackgroundImage);
  painter.setPen(Qt::black);
  // The rectangle is shrunk by one pixel at the right and bottom, so a one-pixel outline stays
  // inside the image.
  painter.drawRect(BackgroundImage.rect().adjusted(0, 0, -1, -1));
}

TTSCameraSetBackMixingParam::~TTSCameraSetBackMixingParam() {
  {
    std::lock_guard lock(FStopLock);
    FStop = true;
  }
  // The notify cuts short any Sleep under way, including the settle wait, so the join does not
  // wait out FInterval.
  FStopped.notify_all();
  if (FThread.joinable()) FThread.join();
}

void TTSCameraSetBackMixingParam::Play() {
  if (!FThread.joinable()) FThread = std::thread([this] { Run(); });
}

bool TTSCameraSetBackMixingParam::Sleep(int Ms) {
  std::unique_lock lock(FStopLock);
  // Returns true when the full time passed without a stop. Sleep(0) therefore serves as a check
  // that the loop should go on.
  return !FStopped.wait_for(lock, std::chrono::milliseconds(Ms), [this] { return FStop; });
}

void TTSCameraSetBackMixingParam::Run() {
  while (Sleep(0)) {
    const QImage mixed = GetBackMixingImage();
    // Checking again after the mix means OnMixed is not called once the destructor has asked for a
    // stop.
    if (!Sleep(0)) return;
    if (OnMixed && !mixed.isNull()) OnMixed(mixed);
    if (!Sleep(FInterval)) return;
  }
}

void TTSCameraSetBackMixingParam::SetBackColor(std::int32_t Value) {
  std::lock_guard lock(FLock);
  FBackColor = Value;
}

void TTSCameraSetBackMixingParam::SetBackColorDriftVal(std::int32_t Value) {
  std::lock_guard lock(FLock);
  FBackColorDriftVal = Value;
}

std::int32_t TTSCameraSetBackMixingParam::BackColor() const {
  std::lock_guard lock(FLock);
  return FBackColor;
}

std::int32_t TTSCameraSetBackMixingParam::BackColorDriftVal() const {
  std::lock_guard lock(FLock);
  return FBackColorDriftVal;
}

bool TTSCameraSetBackMixingParam::Failed() const {
  return FHub->Failed();
}

QImage TTSCameraSetBackMixingParam::CameraPicture() const {
  return TImageScaler::Scale(FHub->LatestFrame(), FSize.width(), FSize.height(),
                             TImageScaler::TQuality::Bicubic);
}

std::int32_t TTSCameraSetBackMixingParam::GetCameraColor(QPoint Point) const {
  const QImage picture = CameraPicture();
  // A missing frame or a point outside the scaled picture gives a fixed fallback colour instead of
  // a pixel.
  if (picture.isNull() || !picture.rect().contains(Point)) return 0xFF0000;
  return TColorRef::FromQColor(QColor(picture.pixel(Point)));
}

QImage TTSCameraSetBackMixingParam::GetBackMixingImage() {
  // Auto-picking happens once: the drift is replaced by csAutoDriftVal below, so later passes skip
  // this branch.
  if (BackColorDriftVal() == -1) {
    // Let the camera settle (exposure, white balance) before its corner is
    // taken as the backdrop.
    if (!Sleep(csSettleMs)) return {};
    const std::int32_t picked = GetCameraColor(QPoint(0, 0));
    {
      std::lock_guard lock(FLock);
      FBackColor = picked;
      FBackColorDriftVal = csAutoDriftVal;
    }
    // OnAutoPick runs on the worker thread, after the picked values are stored, so a handler that
    // reads BackColor sees them.
    if (OnAutoPick) OnAutoPick(picked, csAutoDriftVal);
  }
  const QImage picture = CameraPicture();
  // There is no picture before the hub delivers its first frame. The null result makes Run skip
  // OnMixed for this pass.
  if (picture.isNull()) return {};
  if (!ImageBackMixing.MixImage(picture, BackgroundImage, BackColor(), BackColorDriftVal()))
    return {};
  return ImageBackMixing.FDestImage;
}
