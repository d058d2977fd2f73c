#pragma once

#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

class TACSSoundSpectrum;

// The spectrum display: the band values it shows now and how it draws
// them, as columns of small lit rectangles growing up from the bottom edge,
// one column per band (a band value of 40 fills the height). A rectangle
// wider than the bands have columns for shows its extra columns at their
// minimum; rectangles or steps of no size draw nothing.
//
// ShowSpectrum runs on the GUI thread and on the sampling thread, the
// drawing on the GUI thread and on render threads; csSpectrumData keeps
// each of them from seeing half-changed values or parameters.
class TTSACSSoundSpectrum {
 public:
  static constexpr int BandCount = 32;
  using TValues = std::array<double, BandCount>;
  struct TParameters {
    std::int32_t PointColor = 0x00FF00;
    std::int32_t PointHeight = 6;
    std::int32_t PointWidth = 7;
    std::int32_t PointSpace = 3;
  };

  // The design-time picture: a fixed sample spectrum.
  static TValues DefaultSpectrum();

  void SetParameter(std::int32_t APointColor, std::int32_t APointHeight, std::int32_t APointSpace,
                    std::int32_t APointWidth);
  // The default picture, or the live values read from Source (none: all 0).
  void ShowSpectrum(bool IsDefaultSpectrum, TACSSoundSpectrum* Source);

  TValues SpectrumData() const;
  TParameters Parameters() const;

  // How many rectangles each column lights in R.
  static std::vector<int> GetDrawPoint(const QRect& R, const TValues& Values,
                                       const TParameters& Parameters);
  // Draws the columns into Target over R; nothing else is painted, so what
  // lies beneath shows between the rectangles.
  static void DrawSpectrum(QImage& Target, const QRect& R, const TValues& Values,
                           const TParameters& Parameters);
  // The current values drawn into Target over R.
  void DrawDC_SoundSpectrum(QImage& Target, const QRect& R) const;

 private:
  mutable std::mutex csSpectrumData;
  TValues FSpectrumData = DefaultSpectrum();
  TParameters FParameters;
};
