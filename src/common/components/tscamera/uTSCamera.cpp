#include "common/components/tscamera/uTSCamera.h"

#include "platform/camera/uCameraDeviceList.h"
#include "platform/camera/uCameraHub.h"

TTSCamera::TTSCamera(std::int32_t aCameraDeviceIndex, TDeviceLister aLister)
    : FLister(aLister ? std::move(aLister) : TDeviceLister(&TCameraDeviceList::Enumerate)),
      FCameraDeviceIndex(aCameraDeviceIndex) {}

TTSCamera::~TTSCamera() {
  Stop();
}

std::vector<TCameraDevice> TTSCamera::Devices() const {
  return FLister();
}

bool TTSCamera::BindCameraDevice(std::int32_t aIndex) {
  const std::vector<TCameraDevice> devices = Devices();
  std::lock_guard lock(FLock);
  FCameraDeviceIndex = aIndex;
  FBound = aIndex >= 0 && aIndex < static_cast<std::int32_t>(devices.size());
  FDevice = FBound ? devices[static_cast<std::size_t>(aIndex)] : TCameraDevice();
  return FBound;
}

bool TTSCamera::IsBound() const {
  std::lock_guard lock(FLock);
  return FBound;
}

TCameraDevice TTSCamera::Device() const {
  std::lock_guard lock(FLock);
  return FDevice;
}

bool TTSCamera::Play() {
  // The list may have changed since the camera was bound (a device
  // unplugged, another plugged in): the position is looked up again.
  if (!IsPlaying() && !BindCameraDevice(FCameraDeviceIndex)) return false;
  TCameraDevice device;
  {
    std::lock_guard lock(FLock);
    if (!FBound) return false;
    if (FHub) return true;
    device = FDevice;
  }
  // Opening starts on the hub's thread; nothing here waits for it.
  std::shared_ptr<TCameraHub> hub = TCameraHub::Acquire(device);
  std::lock_guard lock(FLock);
  FHub = std::move(hub);
  return true;
}

void TTSCamera::Stop() {
  std::shared_ptr<TCameraHub> hub;
  {
    std::lock_guard lock(FLock);
    hub = std::move(FHub);
    FHub.reset();
    if (hub) {
      const QImage last = hub->LatestFrame();
      if (!last.isNull()) FStill = last;
    }
  }
  // The last holder closes the device and joins the hub's thread: outside
  // the lock, so the sampler never waits for it.
  hub.reset();
}

bool TTSCamera::IsPlaying() const {
  std::lock_guard lock(FLock);
  return FHub != nullptr;
}

bool TTSCamera::Failed() const {
  std::lock_guard lock(FLock);
  return FHub && FHub->Failed();
}

QString TTSCamera::Error() const {
  std::lock_guard lock(FLock);
  return FHub ? FHub->Error() : QString();
}

QImage TTSCamera::LatestFrame(std::uint64_t* Number) const {
  std::lock_guard lock(FLock);
  if (!FHub) {
    if (Number) *Number = 0;
    return {};
  }
  return FHub->LatestFrame(Number);
}

QImage TTSCamera::Still() const {
  std::lock_guard lock(FLock);
  return FStill;
}
