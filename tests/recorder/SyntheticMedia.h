#pragma once

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/av/uAsfWriterProfile.h"

// Made-up input for recordings: a coloured square moving over a gradient,
// a sine tone, and a small mono recording to put them in.
namespace SyntheticMedia {

inline QImage MovingSquare(int width, int height, int index) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = qRgb(x * 255 / width, y * 255 / height, 96);
  }
  QPainter painter(&image);
  const int side = std::max(8, height / 4);
  const int x = (index * 7) % std::max(1, width - side);
  painter.fillRect(x, height / 3, side, side, QColor::fromHsv((index * 5) % 360, 255, 255));
  return image;
}

inline std::vector<std::int16_t> Tone(int rate, int channels, int frames, double frequency,
                                      std::int64_t firstFrame = 0) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    const double v = 12000 * std::sin(2 * M_PI * frequency * double(firstFrame + i) / rate);
    for (int c = 0; c < channels; ++c) samples[i * channels + c] = static_cast<std::int16_t>(v);
  }
  return samples;
}

// 160 × 120 at 300 kbit/s, key frames every 8 s, 32 kHz mono sound.
inline TAsfWriterProfile SmallMonoProfile(const QString& file) {
  TAsfWriterProfile profile;
  profile.FileName = file;
  profile.Width = 160;
  profile.Height = 120;
  profile.VideoBitRate = 300000;
  profile.KeyFrameSpacing = 80000000;
  profile.SampleRate = 32000;
  profile.Channels = 1;
  profile.AudioBitRate = 24000;
  return profile;
}

}  // namespace SyntheticMedia
