#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "platform/av/uAvResult.h"

class TPulseConnection;
struct pa_stream;

// Records 16-bit sound from a PulseAudio source (the default source, the
// computer's microphone, unless named) on a thread of its own and hands
// every block over with the time its first sample was captured (never
// earlier than the truth). Blocks follow one another without a break: a
// stretch the server could not deliver comes as silence.
class TPulseAudioCapture {
 public:
  using TClock = std::chrono::steady_clock;
  using TBlock =
      std::function<void(const std::int16_t* samples, int frames, TClock::time_point firstSample)>;

  TPulseAudioCapture();
  ~TPulseAudioCapture();
  TPulseAudioCapture(const TPulseAudioCapture&) = delete;
  TPulseAudioCapture& operator=(const TPulseAudioCapture&) = delete;

  // Connects and starts recording; the server converts to rate and channels.
  // onBlock runs on the capture thread and must return quickly.
  TAvResult Start(int rate, int channels, TBlock onBlock, const QString& source = QString());
  // Bounded: the capture thread wakes at least every 50 ms.
  void Stop();
  bool IsRunning() const { return FThread.joinable(); }

 private:
  static void OnRead(pa_stream* stream, std::size_t bytes, void* self);
  void Run();

  std::unique_ptr<TPulseConnection> FConnection;
  pa_stream* FStream = nullptr;
  TBlock FOnBlock;
  int FRate = 0;
  int FBytesPerFrame = 0;
  std::thread FThread;
  std::atomic<bool> FStop{false};
};
