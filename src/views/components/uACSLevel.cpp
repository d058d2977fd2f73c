/*
 * Drives the two level bars from a timer the object owns: each tick reads both channel levels from
 * the spectrum source and scales them into the bars' 0 to 100 range. Bars that are already
 * destroyed or hidden are skipped.
 */
#include "views/components/uACSLevel.h"

#include <algorithm>
#include <cmath>

#include "common/components/sound/uACSSoundSpectrum.h"

TACSLevel::TACSLevel(TACSSoundSpectrum* aSource, QProgressBar* aLeft, QProgressBar* aRight,
                     QObject* Parent)
    : QObject(Parent), FSource(aSource), FLevelBars{aLeft, aRight} {
  FTimer.setInterval(PeriodMs);
  connect(&FTimer, &QTimer::timeout, this, [this] { Update(); });
  FTimer.start();
}

int TACSLevel::Percent(double Value) {
  // Example: 10 gives lround(25.0) = 25; 50 gives 125, which is clamped to 100; negative values
  // clamp to 0.
  return std::clamp(static_cast<int>(std::lround(Value * 100 / 40)), 0, 100);
}

void TACSLevel::Update() {
  // Without a source, the bars keep whatever value they last showed.
  if (!FSource) return;
  const std::array<double, 2> levels = FSource->GetRealtimeLevel();
  for (int i = 0; i < 2; ++i)
    if (FLevelBars[i] && FLevelBars[i]->isVisible()) FLevelBars[i]->setValue(Percent(levels[i]));
}
