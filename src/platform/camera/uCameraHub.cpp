#include "platform/camera/uCameraHub.h"

#include <map>

#include "platform/camera/uCameraCapture.h"

namespace {

// The open hubs by device. Process-wide on purpose: it stands for the
// devices themselves, which the kernel lets this process open only once.
struct THubRegistry {
  std::mutex Lock;
  std::map<QString, std::weak_ptr<TCameraHub>> Hubs;
};

THubRegistry& Registry() {
  static THubRegistry registry;
  return registry;
}

constexpr std::chrono::milliseconds kRetry{5};

}  // namespace

std::shared_ptr<TCameraHub> TCameraHub::Acquire(const TCameraDevice& Device) {
  THubRegistry& registry = Registry();
  std::lock_guard lock(registry.Lock);
  if (auto hub = registry.Hubs[Device.Device].lock()) return hub;
  // The last holder closes the device under the registry's lock, so a new
  // hub of the same device opens only after the old one has let it go.
  auto hub = std::shared_ptr<TCameraHub>(new TCameraHub(Device), [](TCameraHub* Hub) {
    THubRegistry& r = Registry();
    std::lock_guard closing(r.Lock);
    auto it = r.Hubs.find(Hub->Device().Device);
    if (it != r.Hubs.end() && it->second.expired()) r.Hubs.erase(it);
    delete Hub;
  });
  registry.Hubs[Device.Device] = hub;
  return hub;
}

TCameraHub::TCameraHub(TCameraDevice Device) : FDevice(std::move(Device)) {
  FThread = std::thread([this] { Run(); });
}

TCameraHub::~TCameraHub() {
  FStop = true;
  {
    std::lock_guard lock(FLock);
    FChanged.notify_all();
  }
  if (FThread.joinable()) FThread.join();
}

void TCameraHub::Run() {
  TCameraCapture capture(FStop);
  const TAvResult opened = capture.Open(FDevice);
  if (!opened) {
    std::lock_guard lock(FLock);
    FFailed = true;
    FError = opened.Message();
    FChanged.notify_all();
    return;
  }
  while (!FStop.load()) {
    QImage frame;
    switch (capture.ReadFrame(frame)) {
      case TCameraCapture::TRead::Frame: {
        std::lock_guard lock(FLock);
        FLatest = std::move(frame);
        ++FNumber;
        FStarted = true;
        FChanged.notify_all();
        break;
      }
      case TCameraCapture::TRead::Again:
        std::this_thread::sleep_for(kRetry);
        break;
      case TCameraCapture::TRead::Failed: {
        std::lock_guard lock(FLock);
        // A stop request cuts a read short: that is no failure.
        if (!FStop.load()) {
          FFailed = true;
          FError = capture.LastError();
        }
        FChanged.notify_all();
        return;
      }
    }
  }
}

bool TCameraHub::WaitStarted(TMs Timeout) const {
  std::unique_lock lock(FLock);
  FChanged.wait_for(lock, Timeout, [this] { return FStarted || FFailed; });
  return FStarted && !FFailed;
}

bool TCameraHub::Failed() const {
  std::lock_guard lock(FLock);
  return FFailed;
}

QString TCameraHub::Error() const {
  std::lock_guard lock(FLock);
  return FError;
}

QImage TCameraHub::LatestFrame(std::uint64_t* Number) const {
  std::lock_guard lock(FLock);
  if (Number) *Number = FNumber;
  return FLatest;
}

bool TCameraHub::WaitForFrame(std::uint64_t After, TMs Timeout) const {
  std::unique_lock lock(FLock);
  return FChanged.wait_for(lock, Timeout, [&] { return FNumber > After || FFailed; }) &&
         FNumber > After;
}

std::uint64_t TCameraHub::FrameCount() const {
  std::lock_guard lock(FLock);
  return FNumber;
}
