/*
 * Turns a sound format row into the caption the options list shows.
 */
#include "business/show/live/uWaveformatItem.h"

QString TWaveformatItem::GetCaption() const {
  // The rate in kHz in its shortest decimal form: 8, 11.025, 22.05, 44.1.
  const QString rate = QString::number(SamplesPerSec / 1000.0, 'g', 15);
  QString channels;
  if (Channels == 1)
    channels = QStringLiteral("单声道");
  else if (Channels == 2)
    channels = QStringLiteral("立体声");
  else
    channels = QString::number(Channels) + QStringLiteral("声道");
  // Bytes per second times 8 gives bits, then divided by 1024 and truncated: 2500 gives 19, as in
  // the header's example.
  const std::uint64_t kilobytes = std::uint64_t(AvgBytesPerSecc) * 8 / 1024;
  return rate + QStringLiteral(" kHz, ") + QString::number(BitsPerSample) +
         QStringLiteral(" 位, ") + channels + QStringLiteral("   ") + QString::number(kilobytes) +
         QStringLiteral("KB/秒");
}
