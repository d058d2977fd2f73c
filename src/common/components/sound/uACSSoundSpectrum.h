#pragma once

#include <QString>
#include <array>
#include <memory>
#include <mutex>

#include "common/components/sound/uSoundSpectrumAnalyser.h"
#include "platform/av/uAvResult.h"

class TPulseAudioCapture;

// The program's one listener to the sound input while a show runs: it
// captures the recording source (the default PulseAudio source) at 22050 Hz
// stereo and keeps the 32 band values and the two channels' levels that the
// sound-spectrum media and the main window's level meters show. Nothing is
// written to disk.
//
// The capture thread measures outside the lock and only stores the result
// under it, so a reader (the sampler, the GUI) never waits for a
// measurement, and a stopped or paused show never holds anyone up.
class TACSSoundSpectrum {
 public:
  static constexpr int BandCount = TSoundSpectrumAnalyser::BandCount;
  static constexpr int SampleRate = 22050;
  static constexpr int Channels = 2;
  // A silent band or meter falls by this much per reading instead of
  // dropping at once.
  static constexpr double FallPerReading = 16;

  TACSSoundSpectrum();
  ~TACSSoundSpectrum();
  TACSSoundSpectrum(const TACSSoundSpectrum&) = delete;
  TACSSoundSpectrum& operator=(const TACSSoundSpectrum&) = delete;

  // At every show start. Without a sound input the values stay 0 and the
  // reason is answered.
  TAvResult StartRecord();
  // At the show's stop: the capture ends (bounded) and what was heard is
  // forgotten, so the values fall to 0.
  void SafeStop();
  bool IsSafeStopped() const;
  bool IsRecording() const;

  // Fills Values[0..High] with the current band values; entries past the
  // 32 bands get 0. Each reading lets a band that has gone silent fall by
  // FallPerReading.
  void GetRealtimeSpectrumData(double* Values, int High);
  // The left and right levels, 0 to 40, falling the same way.
  std::array<double, 2> GetRealtimeLevel();

  // Feeds captured sound as the capture thread does (interleaved stereo at
  // SampleRate); for the capture callback and for tests.
  void Push(const std::int16_t* Samples, int Frames);

 private:
  static void Fall(double* Values, double* Last, int Count);

  mutable std::mutex FLock;
  // The latest measurement, under FLock.
  TSoundSpectrumAnalyser::TBands FBands{};
  std::array<double, 2> FLevels{};
  // The last values handed out, under FLock.
  TSoundSpectrumAnalyser::TBands _Values{};
  std::array<double, 2> FLastLevels{};
  // Used by the capture thread (or Push's caller) only, under FAnalyseLock.
  std::mutex FAnalyseLock;
  TSoundSpectrumAnalyser FAnalyser{SampleRate, Channels};
  std::unique_ptr<TPulseAudioCapture> FCapture;
};
