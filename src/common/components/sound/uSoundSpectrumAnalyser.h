#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Turns captured sound into what the spectrum display and the level meters
// show: 32 frequency bands from 40 Hz up to half the sample rate, spaced
// evenly on a logarithmic scale, and the peak level of each channel. Every
// value runs from 0 to 40 (40 fills a column or a meter): 40 at full scale
// down to 0 at 60 dB below it, so silence gives exactly 0.
//
// Each band is the strongest frequency in it, measured over the last 2048
// mono samples with a Blackman-Harris window, whose side lobes lie far
// below the 60 dB floor: a tone lights its own band and those within four
// bins (43 Hz) of it, never the rest. Not thread-safe: its owner guards it.
class TSoundSpectrumAnalyser {
 public:
  static constexpr int BandCount = 32;
  static constexpr int FftSize = 2048;
  static constexpr double LowestFrequency = 40.0;
  static constexpr double FullValue = 40.0;
  static constexpr double FloorDb = -60.0;
  using TBands = std::array<double, BandCount>;

  TSoundSpectrumAnalyser(int aSampleRate, int aChannels);
  ~TSoundSpectrumAnalyser();
  TSoundSpectrumAnalyser(const TSoundSpectrumAnalyser&) = delete;
  TSoundSpectrumAnalyser& operator=(const TSoundSpectrumAnalyser&) = delete;

  // Takes Frames frames of interleaved 16-bit sound; the bands are measured
  // again every half window.
  void Push(const std::int16_t* Samples, int Frames);
  // Everything heard so far is forgotten: bands and levels are 0.
  void Clear();

  const TBands& Bands() const { return FBands; }
  // The peak of each channel (a mono input shows on both) since the last
  // measurement.
  const std::array<double, 2>& Levels() const { return FLevels; }

  // The band a frequency falls in; -1 below the lowest band, the last band
  // for anything from its lower edge up.
  int BandOf(double Frequency) const;
  // A linear amplitude (1 = full scale) on the 0 to 40 scale.
  static double ValueOf(double Amplitude);

 private:
  void Measure();

  const int FSampleRate;
  const int FChannels;
  // Each band's first and last FFT bin.
  std::array<int, BandCount> FFirstBin{};
  std::array<int, BandCount> FLastBin{};
  std::vector<float> FHistory;  // the last FftSize mono samples, a ring
  std::size_t FWrite = 0;
  int FSinceMeasure = 0;
  std::vector<float> FWindow;
  std::vector<float> FInput;
  std::vector<float> FOutput;  // FftSize / 2 + 1 complex values
  struct TTx;
  std::unique_ptr<TTx> FTx;
  TBands FBands{};
  std::array<double, 2> FLevels{};
  std::array<double, 2> FPeaks{};
};
