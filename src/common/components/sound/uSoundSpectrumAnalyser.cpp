/*
 * Measures bands and channel peaks from interleaved 16-bit sound. The constructor builds the
 * window, the FFmpeg real transform and each band's bin range once. Push downmixes frames into a
 * ring of FftSize mono samples and tracks each channel's peak. Every FftSize / 2 frames, Measure
 * turns the peaks into levels and takes each band's strongest bin from the windowed ring. Without
 * a transform, levels still update but the bands keep their last values.
 */
#include "common/components/sound/uSoundSpectrumAnalyser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

extern "C" {
#include <libavutil/tx.h>
}

namespace {
// The four-term Blackman-Harris window: its side lobes stay below -92 dB.
constexpr double kA0 = 0.35875;
constexpr double kA1 = 0.48829;
constexpr double kA2 = 0.14128;
constexpr double kA3 = 0.01168;
}  // namespace

// FFmpeg's real transform and its context, freed with it.
struct TSoundSpectrumAnalyser::TTx {
  AVTXContext* Context = nullptr;
  av_tx_fn Transform = nullptr;
  ~TTx() { av_tx_uninit(&Context); }
};

TSoundSpectrumAnalyser::TSoundSpectrumAnalyser(int aSampleRate, int aChannels)
    : FSampleRate(std::max(aSampleRate, 1)),
      FChannels(std::clamp(aChannels, 1, 2)),
      FHistory(FftSize, 0.0f),
      FWindow(FftSize),
      FInput(FftSize),
      FOutput(FftSize + 2),
      FTx(std::make_unique<TTx>()) {
  for (int i = 0; i < FftSize; ++i) {
    // x runs over one period without its endpoint, which gives the periodic form of the window.
    const double x = 2 * std::numbers::pi * i / FftSize;
    FWindow[i] =
        static_cast<float>(kA0 - kA1 * std::cos(x) + kA2 * std::cos(2 * x) - kA3 * std::cos(3 * x));
  }
  const float scale = 1.0f;
  // A failed init leaves Context null, and Measure checks that before each transform.
  if (av_tx_init(&FTx->Context, &FTx->Transform, AV_TX_FLOAT_RDFT, 0, FftSize, &scale,
                 AV_TX_UNALIGNED) < 0)
    FTx->Context = nullptr;
  const double nyquist = FSampleRate / 2.0;
  const double binWidth = static_cast<double>(FSampleRate) / FftSize;
  // Band edges are LowestFrequency times ratio^(band / 32); at 22050 Hz the ratio is 275.6 and the
  // bin width 10.77 Hz, so band 0 spans about 40 to 47.7 Hz and takes bin 4 alone.
  const double ratio = std::max(nyquist / LowestFrequency, 1.0);
  for (int band = 0; band < BandCount; ++band) {
    const double low = LowestFrequency * std::pow(ratio, static_cast<double>(band) / BandCount);
    const double high =
        LowestFrequency * std::pow(ratio, static_cast<double>(band + 1) / BandCount);
    int first = static_cast<int>(std::ceil(low / binWidth));
    int last = static_cast<int>(std::ceil(high / binWidth)) - 1;
    // A band narrower than a bin takes the bin nearest its middle.
    if (last < first) first = last = static_cast<int>(std::lround((low + high) / 2 / binWidth));
    // Bins are held to 1 to FftSize / 2, which skips the DC bin, and last never falls below first.
    FFirstBin[band] = std::clamp(first, 1, FftSize / 2);
    FLastBin[band] = std::clamp(last, FFirstBin[band], FftSize / 2);
  }
}

TSoundSpectrumAnalyser::~TSoundSpectrumAnalyser() = default;

double TSoundSpectrumAnalyser::ValueOf(double Amplitude) {
  // Zero, negative or NaN amplitudes give 0.
  if (!(Amplitude > 0)) return 0;
  const double db = 20 * std::log10(Amplitude);
  // The value is linear in dB: -60 dB gives 0 and 0 dB gives 40; e.g. amplitude 0.1 is -20 dB, and
  // 40 * 40 / 60 gives 26.7.
  return std::clamp((db - FloorDb) * FullValue / -FloorDb, 0.0, FullValue);
}

int TSoundSpectrumAnalyser::BandOf(double Frequency) const {
  if (Frequency < LowestFrequency) return -1;
  // The ratio is held just above 1 so the logarithm below is never zero as a divisor.
  const double ratio = std::max(FSampleRate / 2.0 / LowestFrequency, 1.000001);
  const int band = static_cast<int>(
      std::floor(BandCount * std::log(Frequency / LowestFrequency) / std::log(ratio)));
  return std::clamp(band, 0, BandCount - 1);
}

void TSoundSpectrumAnalyser::Clear() {
  std::fill(FHistory.begin(), FHistory.end(), 0.0f);
  FSinceMeasure = 0;
  FBands.fill(0);
  FLevels.fill(0);
  FPeaks.fill(0);
}

void TSoundSpectrumAnalyser::Push(const std::int16_t* Samples, int Frames) {
  if (!Samples || Frames <= 0) return;
  for (int f = 0; f < Frames; ++f) {
    // Each frame holds FChannels samples, so the channel count is the stride.
    const std::int16_t* frame = Samples + static_cast<std::ptrdiff_t>(f) * FChannels;
    float sum = 0;
    for (int c = 0; c < FChannels; ++c) {
      sum += frame[c];
      FPeaks[c] = std::max(FPeaks[c], std::abs(static_cast<double>(frame[c])));
    }
    if (FChannels == 1) FPeaks[1] = FPeaks[0];
    // The mono sample is the channel average scaled to about -1 to 1.
    FHistory[FWrite] = sum / FChannels / 32768.0f;
    FWrite = (FWrite + 1) % FHistory.size();
    // A measurement runs every 1024 frames, so successive windows overlap by half.
    if (++FSinceMeasure >= FftSize / 2) {
      FSinceMeasure = 0;
      Measure();
    }
  }
}

void TSoundSpectrumAnalyser::Measure() {
  // Levels come from the peaks since the last measurement, and the peaks then start again from 0.
  for (int c = 0; c < 2; ++c) {
    FLevels[c] = ValueOf(FPeaks[c] / 32768.0);
    FPeaks[c] = 0;
  }
  if (!FTx->Context) return;
  // Starting at FWrite reads the ring oldest first, so the window lines up with time order.
  for (int i = 0; i < FftSize; ++i)
    FInput[i] = FHistory[(FWrite + i) % FHistory.size()] * FWindow[i];
  FTx->Transform(FTx->Context, FOutput.data(), FInput.data(), sizeof(float));
  // A full-scale sine gives a peak of N x A0 / 2 through the window.
  const double toAmplitude = 2.0 / (FftSize * kA0);
  for (int band = 0; band < BandCount; ++band) {
    double strongest = 0;
    for (int bin = FFirstBin[band]; bin <= FLastBin[band]; ++bin) {
      // Bin k's real and imaginary parts sit at 2k and 2k + 1.
      const double re = FOutput[2 * bin];
      const double im = FOutput[2 * bin + 1];
      strongest = std::max(strongest, std::sqrt(re * re + im * im));
    }
    // e.g. a full-scale sine centred on a bin gives N x A0 / 2, times toAmplitude 1, which is 40.
    FBands[band] = ValueOf(strongest * toAmplitude);
  }
}
