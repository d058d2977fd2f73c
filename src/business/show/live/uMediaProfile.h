#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "business/show/live/uWaveformatItem.h"
#include "platform/av/uAsfWriterProfile.h"

class TSystemParameter;

// The recording profile: video size and bit rate, key-frame spacing and the
// sound format, turned into what the ASF writer will really encode.
//
// Video is WMV2 and sound WMA version 2 (the Windows Media Audio 8 format),
// the nearest the free encoders can write. The sound formats offered are
// the historical table; a row the WMA 2 encoder cannot take as it stands is
// recorded as near as it can: under 3000 bytes per second (its floor of
// 24 kbit/s) is raised to 3000, 24 bits become 16 and 96000 Hz becomes
// 48000 Hz. RecordedFormat tells what a row really records.
class TMediaProfile {
 public:
  static constexpr int kFallbackIndex = 6;  // 32000 Hz mono
  static constexpr std::uint32_t kMinAvgBytesPerSec = 3000;
  static constexpr std::uint32_t kMaxSamplesPerSec = 48000;

  TMediaProfile();

  // Index of the row equal in all four values, -1 when none. A negative
  // rate or byte rate never matches.
  int GetWaveformatIndex(int samplesPerSec, int channels, int avgBytesPerSecc,
                         int bitsPerSample) const;
  // The row to record with: the matching one, else the fallback.
  const TWaveformatItem& SelectWaveformat(int samplesPerSec, int channels, int avgBytesPerSecc,
                                          int bitsPerSample) const;
  // What the encoder really records for a row.
  static TWaveformatItem RecordedFormat(const TWaveformatItem& item);
  // Longest time between two key frames for a video bit rate, in 100 ns.
  static std::int64_t KeyFrameSpacing(int bitRate);

  // Fills profile (all but the file name) from lWidth, lHeight and the
  // settings' bit rate and sound format. False with a message for the user
  // when an encoder is missing or the size is unusable.
  bool Execute(const TSystemParameter& parameters, TAsfWriterProfile& profile,
               QString& error) const;

  std::vector<TWaveformatItem> WaveformatList;
  int lWidth = 0;
  int lHeight = 0;
  int biBitCount = 24;
  std::int64_t AvgTimePerFrame = 500000;  // 50 ms
};
