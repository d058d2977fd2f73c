#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "MediaProbe.h"
#include "SyntheticMedia.h"
#include "platform/av/uAsfWriter.h"

namespace {

TAsfWriterProfile SmallProfile(const QString& file) {
  TAsfWriterProfile p;
  p.FileName = file;
  p.Width = 320;
  p.Height = 240;
  p.VideoBitRate = 300000;
  p.KeyFrameSpacing = 10000000;  // 1 s
  p.SampleRate = 22050;
  p.Channels = 2;
  p.AudioBitRate = 32000;
  return p;
}

constexpr std::int64_t kFrame = 333333;  // 30 frames per second in 100 ns

}  // namespace

TEST(AsfWriter, WritesAudioAsStreamOneAndVideoAsStreamTwoWithRisingTimes) {
  const QString missing = MediaProbe::MissingTools({"ffprobe", "ffmpeg"});
  if (!missing.isEmpty()) GTEST_SKIP() << missing;
  QTemporaryDir dir;
  const QString file = dir.filePath("w.wmv");
  TAsfWriter writer;
  ASSERT_TRUE(writer.Open(SmallProfile(file)).Ok());
  const int audioBlock = 2205;  // 100 ms
  int audioWritten = 0;
  for (int i = 0; i < 90; ++i) {
    const std::int64_t t = i * kFrame;
    ASSERT_TRUE(
        writer.WriteVideoFrame(SyntheticMedia::MovingSquare(400, 300, i), t, t + kFrame).Ok());
    while (std::int64_t(audioWritten) * 10000000 / 22050 <= t) {
      auto tone = SyntheticMedia::Tone(22050, 2, audioBlock, 440, audioWritten);
      ASSERT_TRUE(writer.WriteAudio(tone.data(), audioBlock, 0).Ok());
      audioWritten += audioBlock;
    }
  }
  ASSERT_TRUE(writer.Finish().Ok());

  double duration = 0;
  const auto streams = MediaProbe::Streams(file, &duration);
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(streams[0].Codec, "wmav2");
  EXPECT_EQ(streams[0].SampleRate, 22050);
  EXPECT_EQ(streams[0].Channels, 2);
  EXPECT_EQ(streams[1].Codec, "wmv2");
  EXPECT_EQ(streams[1].Width, 320);
  EXPECT_EQ(streams[1].Height, 240);
  EXPECT_NEAR(duration, 3.0, 0.5);
  EXPECT_EQ(MediaProbe::DecodeErrors(file), "");

  const auto packets = MediaProbe::Packets(file);
  double last = -1;
  int video = 0, keys = 0;
  for (const auto& p : packets) {
    if (p.Type != "video") continue;
    EXPECT_GT(p.Pts, last);
    last = p.Pts;
    ++video;
    keys += p.Key;
  }
  EXPECT_EQ(video, 90);
  EXPECT_GE(keys, 3);  // one at least every second of the three
}
