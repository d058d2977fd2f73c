#pragma once

#include <QImage>
#include <atomic>

#include "platform/av/uAvHandles.h"
#include "platform/av/uAvResult.h"
#include "platform/camera/uCameraDevice.h"

// One open video input read through libavdevice: a V4L2 node through its
// video4linux2 input (format and size negotiated first), a stand-in through
// lavfi. Frames are decoded and converted with libswscale to Format_RGB32.
// Blocking reads give way as soon as the abort flag is raised.
class TCameraCapture {
 public:
  enum class TRead { Frame, Again, Failed };

  explicit TCameraCapture(const std::atomic<bool>& Abort) : FAbort(Abort) {}

  TAvResult Open(const TCameraDevice& Device);
  // The next picture; Again when the device has none ready yet.
  TRead ReadFrame(QImage& Frame);
  const QString& LastError() const { return FError; }

 private:
  static int Interrupt(void* Opaque);
  TAvResult OpenInput(const TCameraDevice& Device, bool Negotiated);
  TRead Convert(QImage& Frame);

  const std::atomic<bool>& FAbort;
  TAvInputFormatPtr FInput;
  TAvCodecContextPtr FDecoder;
  TSwsContextPtr FScaler;
  TAvFramePtr FFrame;
  TAvPacketPtr FPacket;
  int FStream = -1;
  QString FError;
};
