/*
 * Builds the recording profile from the settings. The constructor fills the sound format table.
 * SelectWaveformat picks the row that matches the settings' four sound values, or row
 * kFallbackIndex when none does, and RecordedFormat lowers that row to what the WMA 2 encoder
 * takes. Execute checks both encoders and the frame size, then copies video size, bit rates,
 * key-frame spacing and the sound format into the ASF writer profile. Execute reads lWidth and
 * lHeight from this object, not from the settings, so the caller sets them first.
 */
#include "business/show/live/uMediaProfile.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "common/params/uSystemParameter.h"

namespace {
const QString kV8 = QStringLiteral("WMMEDIASUBTYPE_WMAudioV8");
const QString kV9 = QStringLiteral("WMMEDIASUBTYPE_WMAudioV9");
// The sampler ticks every 30 ms; the encoder plans its bit budget for that.
constexpr int kNominalFrameRate = 30;
}  // namespace

TMediaProfile::TMediaProfile() {
  // Each row is rate, channels, bits, bytes per second and subtype. Row order matters:
  // GetWaveformatIndex returns positions, and kFallbackIndex 6 is the 32000 Hz mono row.
  WaveformatList = {
      {8000, 1, 16, 750, kV8},    {11025, 1, 16, 1002, kV8},  {16000, 1, 16, 1500, kV8},
      {16000, 2, 16, 2500, kV8},  {22050, 1, 16, 2501, kV8},  {22050, 2, 16, 4003, kV8},
      {32000, 1, 16, 2500, kV8},  {32000, 2, 16, 4000, kV8},  {32000, 2, 16, 6000, kV8},
      {44100, 1, 16, 6003, kV8},  {44100, 2, 16, 16002, kV8}, {44100, 2, 24, 32002, kV9},
      {48000, 2, 16, 24000, kV8}, {48000, 2, 24, 32001, kV9}, {96000, 2, 24, 55002, kV9},
  };
}

int TMediaProfile::GetWaveformatIndex(int samplesPerSec, int channels, int avgBytesPerSecc,
                                      int bitsPerSample) const {
  // The casts below would turn a negative value into a huge unsigned one, so negatives are
  // rejected first.
  if (samplesPerSec < 0 || avgBytesPerSecc < 0) return -1;
  for (std::size_t i = 0; i < WaveformatList.size(); ++i) {
    const TWaveformatItem& item = WaveformatList[i];
    // All four values must be equal. For example, 44100, 2, 16-bit, 16002 bytes per second gives
    // index 10.
    if (item.SamplesPerSec == std::uint32_t(samplesPerSec) && item.Channels == channels &&
        item.AvgBytesPerSecc == std::uint32_t(avgBytesPerSecc) &&
        item.BitsPerSample == bitsPerSample)
      return static_cast<int>(i);
  }
  return -1;
}

const TWaveformatItem& TMediaProfile::SelectWaveformat(int samplesPerSec, int channels,
                                                       int avgBytesPerSecc,
                                                       int bitsPerSample) const {
  const int index = GetWaveformatIndex(samplesPerSec, channels, avgBytesPerSecc, bitsPerSample);
  // An index from GetWaveformatIndex is always in range. A combination missing from the table
  // records as 32000 Hz mono instead of failing.
  return WaveformatList[index >= 0 ? index : kFallbackIndex];
}

TWaveformatItem TMediaProfile::RecordedFormat(const TWaveformatItem& item) {
  TWaveformatItem recorded = item;
  // Worked example: the 96000 Hz, 24-bit, 55002-byte row records at 48000 Hz, 16 bits, 55002
  // bytes, with the V8 subtype. The 8000 Hz row's 750 bytes per second is raised to 3000.
  recorded.SamplesPerSec = std::min(item.SamplesPerSec, kMaxSamplesPerSec);
  recorded.BitsPerSample = 16;
  recorded.AvgBytesPerSecc = std::max(item.AvgBytesPerSecc, kMinAvgBytesPerSec);
  recorded.SubtypeString = kV8;
  return recorded;
}

std::int64_t TMediaProfile::KeyFrameSpacing(int bitRate) {
  constexpr std::int64_t second = 10000000;
  // Returned in 100 ns units. For example, 500000 bit/s falls in the third band, giving 6 s, which
  // is 60000000.
  if (bitRate < 22000) return 5 * second;
  if (bitRate <= 300000) return 8 * second;
  if (bitRate <= 600000) return 6 * second;
  if (bitRate <= 2000000) return 4 * second;
  return 3 * second;
}

bool TMediaProfile::Execute(const TSystemParameter& parameters, TAsfWriterProfile& profile,
                            QString& error) const {
  // Both checks ask libavcodec for an encoder by codec id. They fail when the linked library was
  // built without it.
  if (!avcodec_find_encoder(AV_CODEC_ID_WMV2)) {
    error = QStringLiteral("编码器不支持此视频格式，请下载WM9编码器!");
    return false;
  }
  if (!avcodec_find_encoder(AV_CODEC_ID_WMAV2)) {
    error = QStringLiteral("编码器不支持此音频格式，请下载WM9编码器!");
    return false;
  }
  // Width and height must each be at least 16 and a multiple of 4. For example, 642 fails because
  // 642 % 4 is 2.
  if (lWidth < 16 || lHeight < 16 || lWidth % 4 || lHeight % 4) {
    error = QStringLiteral("视频尺寸无效 (%1×%2)，请在选项中设置视频的宽和高!")
                .arg(lWidth)
                .arg(lHeight);
    return false;
  }
  const TWaveformatItem recorded = RecordedFormat(
      SelectWaveformat(parameters.SoundSamplesPerSec, parameters.SoundChannels,
                       parameters.SoundAvgBytesPerSecc, parameters.SoundBitsPerSample));
  profile.Width = lWidth;
  profile.Height = lHeight;
  profile.VideoBitRate = std::max(1, parameters.VideoBitRate);
  // The unclamped rate is used here, so a rate of 0 falls in the first band and gives 5 s.
  profile.KeyFrameSpacing = KeyFrameSpacing(parameters.VideoBitRate);
  profile.NominalFrameRate = kNominalFrameRate;
  profile.SampleRate = static_cast<int>(recorded.SamplesPerSec);
  profile.Channels = recorded.Channels;
  // Bytes per second times 8 gives bits: 3000 becomes 24000 bit/s.
  profile.AudioBitRate = static_cast<int>(recorded.AvgBytesPerSecc * 8);
  profile.Stretch = parameters.StretchVideo;
  return true;
}
