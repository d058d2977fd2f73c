#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/camera/uCameraDevice.h"

// One open camera, shared by everyone who shows it: the show's camera media,
// the keying window and the selection window's preview. A V4L2 device can be
// opened only once (a second open fails with EBUSY), so every user holds the
// same hub; the first Acquire opens the device on the hub's thread, and the
// last holder to let go stops the thread (by request; reads give way at
// once) and joins it, closing the device.
//
// The thread keeps only the latest picture: readers take it when they need
// it (pictures are shared, never copied) and never wait longer than they ask.
class TCameraHub {
 public:
  using TMs = std::chrono::milliseconds;

  // The hub of Device, opened now when nobody holds it.
  static std::shared_ptr<TCameraHub> Acquire(const TCameraDevice& Device);

  ~TCameraHub();
  TCameraHub(const TCameraHub&) = delete;
  TCameraHub& operator=(const TCameraHub&) = delete;

  const TCameraDevice& Device() const { return FDevice; }

  // Waits at most Timeout until the device is open and delivers (true) or
  // has failed (false, with Error()).
  bool WaitStarted(TMs Timeout) const;
  // The device could not be opened or stopped delivering.
  bool Failed() const;
  QString Error() const;
  // The latest picture (Format_RGB32, the device's size) and its number,
  // counted from 1; a null picture and 0 before the first.
  QImage LatestFrame(std::uint64_t* Number = nullptr) const;
  // Waits at most Timeout for a picture numbered above After.
  bool WaitForFrame(std::uint64_t After, TMs Timeout) const;
  // Pictures read since the hub opened.
  std::uint64_t FrameCount() const;

 private:
  explicit TCameraHub(TCameraDevice Device);
  void Run();

  const TCameraDevice FDevice;
  mutable std::mutex FLock;
  mutable std::condition_variable FChanged;
  QImage FLatest;             // under FLock
  std::uint64_t FNumber = 0;  // under FLock
  bool FStarted = false;      // under FLock
  bool FFailed = false;       // under FLock
  QString FError;             // under FLock
  std::atomic<bool> FStop{false};
  std::thread FThread;
};
