#pragma once

#include <QString>
#include <cstdint>

// One sound format a recording can be made with.
class TWaveformatItem {
 public:
  TWaveformatItem() = default;
  TWaveformatItem(std::uint32_t samplesPerSec, std::uint16_t channels, std::uint16_t bitsPerSample,
                  std::uint32_t avgBytesPerSecc, const QString& subtypeString)
      : SamplesPerSec(samplesPerSec),
        Channels(channels),
        BitsPerSample(bitsPerSample),
        AvgBytesPerSecc(avgBytesPerSecc),
        SubtypeString(subtypeString) {}

  // As the options form lists it: "32 kHz, 16 位, 单声道   19KB/秒".
  QString GetCaption() const;

  std::uint32_t SamplesPerSec = 0;
  std::uint16_t Channels = 0;
  std::uint16_t BitsPerSample = 0;
  std::uint32_t AvgBytesPerSecc = 0;
  QString SubtypeString;
};
