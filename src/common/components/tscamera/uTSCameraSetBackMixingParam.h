#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "common/components/imagebackmixing/uImageBackMixing.h"
#include "platform/camera/uCameraDevice.h"

class TCameraHub;

// The live preview behind the keying window: the camera's picture at the
// window's size and, every 500 ms, that picture keyed with the current key
// colour and tolerance onto a white field. It shares the device's hub with
// the show and the selection window.
//
// With a tolerance of -1 the first cycle waits for the picture to settle
// (2.5 s), then takes the picture's top-left pixel as key colour and 80 as
// tolerance, and tells OnAutoPick.
//
// The thread ends by request and is joined when the preview goes; the
// callbacks run on it and must only post to the GUI thread.
class TTSCameraSetBackMixingParam {
 public:
  static constexpr int FInterval = 500;
  static constexpr int csSettleMs = 2500;
  static constexpr std::int32_t csAutoDriftVal = 80;

  TTSCameraSetBackMixingParam(const TCameraDevice& Device, QSize aSize, std::int32_t aBackColor,
                              std::int32_t aBackColorDriftVal);
  ~TTSCameraSetBackMixingParam();
  TTSCameraSetBackMixingParam(const TTSCameraSetBackMixingParam&) = delete;
  TTSCameraSetBackMixingParam& operator=(const TTSCameraSetBackMixingParam&) = delete;

  // Starts the cycle.
  void Play();

  void SetBackColor(std::int32_t Value);
  void SetBackColorDriftVal(std::int32_t Value);
  std::int32_t BackColor() const;
  std::int32_t BackColorDriftVal() const;

  // The camera's latest picture at the preview's size (null before the first).
  QImage CameraPicture() const;
  // The colour (0x00BBGGRR) of the camera picture at Point; blue when there
  // is no picture there.
  std::int32_t GetCameraColor(QPoint Point) const;
  // One cycle's keyed picture (the thread calls it every FInterval).
  QImage GetBackMixingImage();
  // The device could not be opened.
  bool Failed() const;

  std::function<void(const QImage& Mixed)> OnMixed;
  std::function<void(std::int32_t Color, std::int32_t DriftVal)> OnAutoPick;

 private:
  void Run();
  bool Sleep(int Ms);

  const QSize FSize;
  std::shared_ptr<TCameraHub> FHub;
  TImageBackMixing ImageBackMixing;  // the thread's
  QImage BackgroundImage;
  mutable std::mutex FLock;
  std::int32_t FBackColor;
  std::int32_t FBackColorDriftVal;
  std::mutex FStopLock;
  std::condition_variable FStopped;
  bool FStop = false;  // under FStopLock
  std::thread FThread;
};
