/*
 * Keeps the band values and the drawing parameters under one mutex and turns them into columns of
 * lit rectangles. ShowSpectrum builds a fresh array outside the lock and swaps it in. The drawing
 * side copies values and parameters together, then draws outside the lock. GetDrawPoint counts the
 * rectangles per column, and DrawSpectrum stacks them up from the bottom edge.
 */
#include "entity/media/soundspectrum/uTTSACSSoundSpectrum.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/components/drawing/uColorRef.h"
#include "common/components/sound/uACSSoundSpectrum.h"

namespace {
// A band value that fills the column.
constexpr double kFull = 40.0;
}  // namespace

TTSACSSoundSpectrum::TValues TTSACSSoundSpectrum::DefaultSpectrum() {
  TValues values{};
  const double sample[] = {40, 35, 30, 20, 25, 10, 20, 30, 25, 10, 5, 15, 20, 20, 10, 5};
  // The sample has 16 entries, so bands 16 to 31 keep the 0 of the value-initialised array.
  std::copy(std::begin(sample), std::end(sample), values.begin());
  return values;
}

void TTSACSSoundSpectrum::SetParameter(std::int32_t APointColor, std::int32_t APointHeight,
                                       std::int32_t APointSpace, std::int32_t APointWidth) {
  std::lock_guard lock(csSpectrumData);
  // The aggregate follows the member order of TParameters (colour, height, width, space), not the
  // order of the arguments.
  FParameters = {APointColor, APointHeight, APointWidth, APointSpace};
}

void TTSACSSoundSpectrum::ShowSpectrum(bool IsDefaultSpectrum, TACSSoundSpectrum* Source) {
  TValues values{};
  if (IsDefaultSpectrum)
    values = DefaultSpectrum();
  else if (Source)
    Source->GetRealtimeSpectrumData(values.data(), BandCount - 1);
  std::lock_guard lock(csSpectrumData);
  FSpectrumData = values;
}

TTSACSSoundSpectrum::TValues TTSACSSoundSpectrum::SpectrumData() const {
  std::lock_guard lock(csSpectrumData);
  return FSpectrumData;
}

TTSACSSoundSpectrum::TParameters TTSACSSoundSpectrum::Parameters() const {
  std::lock_guard lock(csSpectrumData);
  return FParameters;
}

std::vector<int> TTSACSSoundSpectrum::GetDrawPoint(const QRect& R, const TValues& Values,
                                                   const TParameters& Parameters) {
  // Sizes come from the user and from project files: 64 bits, no negative
  // gaps, and no rectangles of no size.
  const std::int64_t width = R.width();
  const std::int64_t height = R.height();
  const std::int64_t space = std::max<std::int32_t>(Parameters.PointSpace, 0);
  const std::int64_t pointWidth = Parameters.PointWidth;
  const std::int64_t pointHeight = Parameters.PointHeight;
  if (width <= 0 || height <= 0 || pointWidth <= 0 || pointHeight <= 0) return {};
  // A column is a point width plus one gap, with no gap after the last. Width 38, point 7 and
  // space 3 give (38+3)/10 = 4 columns; height 45 and point 6 give (45+3)/9 = 5 rows.
  const std::int64_t columns = (width + space) / (pointWidth + space);
  const std::int64_t rows = (height + space) / (pointHeight + space);
  std::vector<int> lit(static_cast<std::size_t>(std::max<std::int64_t>(columns, 0)), 1);
  for (std::size_t i = 0; i < lit.size(); ++i) {
    // Values are clamped to 0..40, and columns past the 32 bands count as 0.
    const double value = i < Values.size() ? std::clamp(Values[i], 0.0, kFull) : 0.0;
    const double h = static_cast<double>(height) * value / kFull;
    // d counts how many rectangles fit in h, counting one leading gap. With height 45 and value
    // 20, h = 22.5 and d = (3+22.5)/9 ≈ 2.83, so there are 2 whole rectangles. One more is added
    // because 5 rows exceed 3.83.
    const double d = (static_cast<double>(space) + h) / static_cast<double>(pointHeight + space);
    const double whole = std::trunc(d);
    std::int64_t count = static_cast<std::int64_t>(whole);
    if (d > whole && h > 0 && static_cast<double>(rows) > d + 1) ++count;
    // Every column lights at least one rectangle, even at value 0, and never more than the rows
    // that fit.
    lit[i] = static_cast<int>(std::clamp<std::int64_t>(count, 1, std::max<std::int64_t>(rows, 1)));
  }
  return lit;
}

void TTSACSSoundSpectrum::DrawSpectrum(QImage& Target, const QRect& R, const TValues& Values,
                                       const TParameters& Parameters) {
  const std::vector<int> lit = GetDrawPoint(R, Values, Parameters);
  if (lit.empty() || Target.isNull()) return;
  const int space = std::max(Parameters.PointSpace, 0);
  const int bottom = R.top() + R.height();
  QPainter painter(&Target);
  painter.setClipRect(R);
  const QColor color = TColorRef::ToQColor(Parameters.PointColor);
  for (std::size_t i = 0; i < lit.size(); ++i) {
    const std::int64_t left =
        R.left() +
        static_cast<std::int64_t>(i) * (static_cast<std::int64_t>(Parameters.PointWidth) + space);
    if (left > R.right()) break;
    for (int j = 1; j <= lit[i]; ++j) {
      // Rectangle j sits j heights and j-1 gaps above the bottom edge; with height 6 and space 3,
      // rectangle 2 starts 15 pixels up.
      const std::int64_t top = bottom - static_cast<std::int64_t>(j - 1) * space -
                               static_cast<std::int64_t>(j) * Parameters.PointHeight;
      if (top + Parameters.PointHeight <= R.top()) break;
      painter.fillRect(QRect(static_cast<int>(left), static_cast<int>(top), Parameters.PointWidth,
                             Parameters.PointHeight),
                       color);
    }
  }
}

void TTSACSSoundSpectrum::DrawDC_SoundSpectrum(QImage& Target, const QRect& R) const {
  TValues values;
  TParameters parameters;
  {
    std::lock_guard lock(csSpectrumData);
    values = FSpectrumData;
    parameters = FParameters;
  }
  DrawSpectrum(Target, R, values, parameters);
}
