#include "platform/av/uFrameCanvasPool.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

struct TBuffer {
  explicit TBuffer(QSize aSize)
      : Size(aSize),
        Data(std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(aSize.width()) *
                                               static_cast<std::size_t>(aSize.height()))) {}
  QSize Size;
  std::unique_ptr<std::uint32_t[]> Data;
};

}  // namespace

struct TFrameCanvasPool::TState {
  explicit TState(int aMaxKept) : MaxKept(aMaxKept) {}
  mutable std::mutex Lock;
  std::vector<std::unique_ptr<TBuffer>> Kept;
  int MaxKept;
  int Allocated = 0;
};

// What an image hands back when its last copy goes: the buffer and the pool
// it came from.
struct TFrameCanvasPool::TLease {
  std::shared_ptr<TState> State;
  std::unique_ptr<TBuffer> Buffer;
};

TFrameCanvasPool::TFrameCanvasPool(int MaxKept)
    : FState(std::make_shared<TState>(std::max(MaxKept, 0))) {}

TFrameCanvasPool::~TFrameCanvasPool() = default;

QImage TFrameCanvasPool::Acquire(QSize Size) {
  if (Size.isEmpty()) return {};
  auto lease = std::make_unique<TLease>();
  lease->State = FState;
  {
    std::lock_guard lock(FState->Lock);
    auto& kept = FState->Kept;
    // Buffers of another size belong to a show laid out differently.
    std::erase_if(kept, [Size](const std::unique_ptr<TBuffer>& b) { return b->Size != Size; });
    if (!kept.empty()) {
      lease->Buffer = std::move(kept.back());
      kept.pop_back();
    } else {
      ++FState->Allocated;
    }
  }
  if (!lease->Buffer) lease->Buffer = std::make_unique<TBuffer>(Size);
  uchar* data = reinterpret_cast<uchar*>(lease->Buffer->Data.get());
  const auto release = [](void* Info) {
    std::unique_ptr<TLease> back(static_cast<TLease*>(Info));
    std::lock_guard lock(back->State->Lock);
    if (static_cast<int>(back->State->Kept.size()) < back->State->MaxKept)
      back->State->Kept.push_back(std::move(back->Buffer));
  };
  // The image owns the lease from here: Qt calls release with it when the
  // last copy of the image is gone.
  return QImage(data, Size.width(), Size.height(), Size.width() * 4, QImage::Format_RGB32, release,
                lease.release());
}

int TFrameCanvasPool::KeptCount() const {
  std::lock_guard lock(FState->Lock);
  return static_cast<int>(FState->Kept.size());
}

int TFrameCanvasPool::AllocatedCount() const {
  std::lock_guard lock(FState->Lock);
  return FState->Allocated;
}
