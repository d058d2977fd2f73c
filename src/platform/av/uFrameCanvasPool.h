#pragma once

#include <QImage>
#include <QSize>
#include <memory>

// Frame-sized pictures whose memory is used again once every holder has let
// go of them. A composed frame travels on to the recorder and lives there
// until it is encoded; a new frame-sized image for every tick would cost a
// page fault for every 4 KiB of it, which on a busy page was a fifth of the
// recording's CPU time. The players hand their decoded pictures out of one
// too, for the same reason.
//
// Images may be released on any thread and may outlive the pool: the kept
// memory belongs to state the images share with it.
class TFrameCanvasPool {
 public:
  // At most MaxKept free buffers are kept; more are freed as they return.
  explicit TFrameCanvasPool(int MaxKept = 32);
  TFrameCanvasPool(const TFrameCanvasPool&) = delete;
  TFrameCanvasPool& operator=(const TFrameCanvasPool&) = delete;
  ~TFrameCanvasPool();

  // An unshared Format_RGB32 image of Size whose pixels are undefined; a
  // null image for an empty size.
  QImage Acquire(QSize Size);
  // Buffers back in the pool, waiting to be used again.
  int KeptCount() const;
  // Buffers ever allocated; a steady show stops allocating.
  int AllocatedCount() const;

 private:
  struct TState;
  struct TLease;
  std::shared_ptr<TState> FState;
};
