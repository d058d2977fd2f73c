#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/av/uAvResult.h"

class TPulseConnection;
struct pa_operation;
struct pa_stream;

// One PulseAudio playback stream of 16-bit sound, driven by the thread that
// owns it (nothing here is thread-safe): the owner writes what the stream
// takes without waiting, asks how late a sample written now will be heard,
// and runs the connection's loop in its own waits. Volume and mute are the
// server's, so they act at once on what is already buffered and show in the
// system's mixer.
class TPulseAudioPlayback {
 public:
  TPulseAudioPlayback();
  ~TPulseAudioPlayback();
  TPulseAudioPlayback(const TPulseAudioPlayback&) = delete;
  TPulseAudioPlayback& operator=(const TPulseAudioPlayback&) = delete;

  // Connects and opens the stream; Volume 0..100. BufferTime is how much
  // sound the server keeps ahead of what is heard.
  TAvResult Open(int Rate, int Channels, int Volume, bool Mute,
                 std::chrono::milliseconds BufferTime, std::chrono::milliseconds Timeout);
  // False once the server has gone or the stream failed.
  bool IsGood() const;

  // Frames the stream takes now without waiting.
  int WritableFrames() const;
  // Writes Frames frames (Channels samples each); the stream copies them.
  bool Write(const std::int16_t* Samples, int Frames);
  // How long until a sample written now is heard (what is buffered plus
  // the sink's own latency); nullopt until the server has told us.
  std::optional<std::chrono::microseconds> Latency() const;
  // The server last said the stream is being played (started, not corked,
  // not run dry). Until then the latency is a guess.
  bool IsPlaying() const;

  // A corked stream keeps what it holds and plays nothing.
  void SetCorked(bool Corked);
  // Throws away everything written and not yet heard.
  void Flush();
  // Plays what is buffered even if it is less than the stream waits for
  // at a start; IsDrained holds once all of it has been heard.
  void Drain();
  bool IsDrained() const { return FDrained; }

  void SetVolume(int Volume);
  // The volume as a gain in hundredths of a decibel (0 full, -10000 and
  // below silence); the server's software volume carries it exactly.
  void SetVolumeCentiDb(int CentiDb);
  // A gain in dB on top of the volume (0: none; -infinity: silence), for
  // owners whose level scale is logarithmic. Kept when set before Open.
  void SetGainDb(double GainDb);
  void SetMute(bool Mute);
  // The stream's index on the server (as the mixer lists it); -1 when not open.
  int ServerIndex() const;

  // Runs the connection's loop, waiting at most Timeout for something to
  // happen; this is the owner's sleep.
  void Iterate(std::chrono::microseconds Timeout);

 private:
  static void OnDrained(pa_stream* Stream, int Success, void* Self);
  void CancelDrain();
  void Close();

  std::unique_ptr<TPulseConnection> FConnection;
  pa_stream* FStream = nullptr;
  int FChannels = 0;
  int FBytesPerFrame = 0;
  int FVolume = 100;
  double FGainDb = 0.0;
  // The drain asked for, until it has finished or been given up.
  pa_operation* FDrain = nullptr;
  bool FDrained = false;
};
