#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/camera/uCameraDevice.h"

class TCameraHub;

// The camera of one camera media: the device it is bound to (by its position
// in the system's device list) and, while it plays, its share of the
// device's hub. The hub's thread does the capturing; this object never
// blocks: a device that cannot be opened shows up as Failed() at the next
// look, never as a wait.
//
// Play and Stop run on the GUI thread; the sampling thread reads frames;
// the hub is swapped under a lock of its own.
class TTSCamera {
 public:
  using TDeviceLister = std::function<std::vector<TCameraDevice>()>;

  explicit TTSCamera(std::int32_t aCameraDeviceIndex, TDeviceLister aLister = nullptr);
  ~TTSCamera();
  TTSCamera(const TTSCamera&) = delete;
  TTSCamera& operator=(const TTSCamera&) = delete;

  // The system's video inputs (the stand-ins when asked for).
  std::vector<TCameraDevice> Devices() const;

  std::int32_t CameraDeviceIndex() const { return FCameraDeviceIndex; }
  // Binds the device at aIndex in the current list; false (and unbound)
  // when the list has no such position. A playing camera is not moved: the
  // caller stops and plays again.
  bool BindCameraDevice(std::int32_t aIndex);
  bool BindCameraDevice() { return BindCameraDevice(FCameraDeviceIndex); }
  bool IsBound() const;
  TCameraDevice Device() const;

  // Binds the device at CameraDeviceIndex() in the current list again and
  // opens it (shared with every other user of it); false when the list has
  // no such position.
  bool Play();
  // Lets the device go; its last picture stays as Still().
  void Stop();
  bool IsPlaying() const;
  // Playing, but the device could not be opened or stopped delivering.
  bool Failed() const;
  QString Error() const;

  // The device's latest picture and its number (0: none yet); null when not
  // playing.
  QImage LatestFrame(std::uint64_t* Number = nullptr) const;
  // The last picture seen before the camera stopped (a still for the design
  // panel); null before the first.
  QImage Still() const;

 private:
  TDeviceLister FLister;
  std::int32_t FCameraDeviceIndex;
  mutable std::mutex FLock;
  TCameraDevice FDevice;             // under FLock
  bool FBound = false;               // under FLock
  std::shared_ptr<TCameraHub> FHub;  // under FLock
  QImage FStill;                     // under FLock
};
