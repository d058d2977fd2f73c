/*
 * Connects a PulseAudio capture to the spectrum analyser and hands the results to readers.
 * StartRecord starts a capture whose callback feeds Push. Push measures under FAnalyseLock and
 * then publishes bands and levels under FLock. The getters copy those out and apply a fall against
 * the values they last handed out. SafeStop runs before each start and on destruction.
 */
#include "common/components/sound/uACSSoundSpectrum.h"

#include <algorithm>

#include "platform/audio/uPulseAudioCapture.h"

TACSSoundSpectrum::TACSSoundSpectrum() = default;

TACSSoundSpectrum::~TACSSoundSpectrum() {
  SafeStop();
}

TAvResult TACSSoundSpectrum::StartRecord() {
  // Any earlier capture is stopped and the values cleared first, so a restart does not keep two
  // captures.
  SafeStop();
  auto capture = std::make_unique<TPulseAudioCapture>();
  TAvResult result =
      capture->Start(SampleRate, Channels,
                     [this](const std::int16_t* samples, int frames,
                            TPulseAudioCapture::TClock::time_point) { Push(samples, frames); });
  // Only a capture that started is kept; on failure FCapture stays empty and IsSafeStopped reports
  // true.
  if (result) FCapture = std::move(capture);
  return result;
}

void TACSSoundSpectrum::SafeStop() {
  if (FCapture) {
    FCapture->Stop();
    FCapture.reset();
  }
  {
    std::lock_guard analyse(FAnalyseLock);
    FAnalyser.Clear();
  }
  std::lock_guard lock(FLock);
  FBands.fill(0);
  FLevels.fill(0);
}

bool TACSSoundSpectrum::IsSafeStopped() const {
  return !FCapture;
}

bool TACSSoundSpectrum::IsRecording() const {
  return FCapture && FCapture->IsRunning();
}

void TACSSoundSpectrum::Push(const std::int16_t* Samples, int Frames) {
  TSoundSpectrumAnalyser::TBands bands;
  std::array<double, 2> levels;
  {
    std::lock_guard analyse(FAnalyseLock);
    FAnalyser.Push(Samples, Frames);
    bands = FAnalyser.Bands();
    levels = FAnalyser.Levels();
  }
  std::lock_guard lock(FLock);
  FBands = bands;
  FLevels = levels;
}

void TACSSoundSpectrum::Fall(double* Values, double* Last, int Count) {
  for (int i = 0; i < Count; ++i) {
    // Only an exact 0 falls slowly, and a lower nonzero reading is taken at once; e.g. last 40
    // then silence gives 24, 8, then 0 after clamping.
    if (Values[i] == 0 && Last[i] > 0) Values[i] = Last[i] - FallPerReading;
    if (Values[i] < 0) Values[i] = 0;
    Last[i] = Values[i];
  }
}

void TACSSoundSpectrum::GetRealtimeSpectrumData(double* Values, int High) {
  // A null buffer or a negative High writes nothing.
  if (!Values || High < 0) return;
  // e.g. High 40 copies 32 bands and zeroes Values[32] to Values[40].
  const int bands = std::min(High + 1, BandCount);
  {
    std::lock_guard lock(FLock);
    std::copy_n(FBands.begin(), bands, Values);
    Fall(Values, _Values.data(), bands);
  }
  // There is nothing to read past the bands.
  std::fill(Values + bands, Values + High + 1, 0.0);
}

std::array<double, 2> TACSSoundSpectrum::GetRealtimeLevel() {
  std::lock_guard lock(FLock);
  std::array<double, 2> levels = FLevels;
  Fall(levels.data(), FLastLevels.data(), 2);
  return levels;
}
