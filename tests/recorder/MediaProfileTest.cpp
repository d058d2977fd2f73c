/*
 * Checks TMediaProfile's audio format table and the writer profile it builds. Each row of kRows
 * must be found by its four values, carry its caption and map to the format that is really
 * recorded. Unknown formats must fall back to row six, key-frame spacing must step with the bit
 * rate, and a zero width must be refused. Every row must also open a TAsfWriter whose file ffprobe
 * reads back as WMA 2. The table tests need no tools; the last test skips when ffprobe is missing.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "MediaProbe.h"
#include "business/show/live/uMediaProfile.h"
#include "common/params/uSystemParameter.h"
#include "platform/av/uAsfWriter.h"

namespace {

// One row of the profile's table: its index, the requested format and the expected recorded
// format. Index must equal the row's position, since it is used to index WaveformatList.
struct TFormatRow {
  int Index;
  std::uint32_t Hz;
  int Channels;
  int Bits;
  std::uint32_t Bytes;
  // What WMA 2 really records for the row.
  std::uint32_t RecordedHz;
  int RecordedBits;
  std::uint32_t RecordedBytes;
  const char* Caption;
};

// Lists every row in table order, because the first test compares its length with WaveformatList.
// Rows 0–4 and 6 ask for 750 to 2501 bytes a second but record 3000. Rows 11, 13 and 14 ask for 24
// bits but record 16, and row 14 also drops from 96000 to 48000 Hz.
const TFormatRow kRows[] = {
    {0, 8000, 1, 16, 750, 8000, 16, 3000, "8 kHz, 16 位, 单声道   5KB/秒"},
    {1, 11025, 1, 16, 1002, 11025, 16, 3000, "11.025 kHz, 16 位, 单声道   7KB/秒"},
    {2, 16000, 1, 16, 1500, 16000, 16, 3000, "16 kHz, 16 位, 单声道   11KB/秒"},
    {3, 16000, 2, 16, 2500, 16000, 16, 3000, "16 kHz, 16 位, 立体声   19KB/秒"},
    {4, 22050, 1, 16, 2501, 22050, 16, 3000, "22.05 kHz, 16 位, 单声道   19KB/秒"},
    {5, 22050, 2, 16, 4003, 22050, 16, 4003, "22.05 kHz, 16 位, 立体声   31KB/秒"},
    {6, 32000, 1, 16, 2500, 32000, 16, 3000, "32 kHz, 16 位, 单声道   19KB/秒"},
    {7, 32000, 2, 16, 4000, 32000, 16, 4000, "32 kHz, 16 位, 立体声   31KB/秒"},
    {8, 32000, 2, 16, 6000, 32000, 16, 6000, "32 kHz, 16 位, 立体声   46KB/秒"},
    {9, 44100, 1, 16, 6003, 44100, 16, 6003, "44.1 kHz, 16 位, 单声道   46KB/秒"},
    {10, 44100, 2, 16, 16002, 44100, 16, 16002, "44.1 kHz, 16 位, 立体声   125KB/秒"},
    {11, 44100, 2, 24, 32002, 44100, 16, 32002, "44.1 kHz, 24 位, 立体声   250KB/秒"},
    {12, 48000, 2, 16, 24000, 48000, 16, 24000, "48 kHz, 16 位, 立体声   187KB/秒"},
    {13, 48000, 2, 24, 32001, 48000, 16, 32001, "48 kHz, 24 位, 立体声   250KB/秒"},
    {14, 96000, 2, 24, 55002, 48000, 16, 55002, "96 kHz, 24 位, 立体声   429KB/秒"},
};

}  // namespace

TEST(MediaProfile, AudioTableRowsAreFoundCaptionedAndMappedToWhatIsRecorded) {
  const TMediaProfile profile;
  // An ASSERT, so the loop never indexes WaveformatList past its end.
  ASSERT_EQ(profile.WaveformatList.size(), std::size(kRows));
  for (const TFormatRow& row : kRows) {
    SCOPED_TRACE(row.Index);
    EXPECT_EQ(profile.GetWaveformatIndex(row.Hz, row.Channels, row.Bytes, row.Bits), row.Index);
    const TWaveformatItem& item = profile.WaveformatList[row.Index];
    EXPECT_EQ(item.GetCaption(), QString::fromUtf8(row.Caption));
    // RecordedFormat keeps the channel count of every row; only the rate, bits and bytes may
    // change.
    const TWaveformatItem recorded = TMediaProfile::RecordedFormat(item);
    EXPECT_EQ(recorded.SamplesPerSec, row.RecordedHz);
    EXPECT_EQ(recorded.Channels, row.Channels);
    EXPECT_EQ(recorded.BitsPerSample, row.RecordedBits);
    EXPECT_EQ(recorded.AvgBytesPerSecc, row.RecordedBytes);
  }
}

TEST(MediaProfile, UnknownOrNegativeFormatsFallBackToRowSix) {
  const TMediaProfile profile;
  // (44100, 1, 2500, 16) matches no row, since 44.1 kHz mono is listed only at 6003 bytes; a
  // negative rate or byte count matches none either.
  EXPECT_EQ(profile.GetWaveformatIndex(44100, 1, 2500, 16), -1);
  EXPECT_EQ(profile.GetWaveformatIndex(-32000, 1, 2500, 16), -1);
  EXPECT_EQ(profile.GetWaveformatIndex(32000, 1, -2500, 16), -1);
  // SelectWaveformat returns a reference into WaveformatList, so the address comparison shows it
  // picked the fallback row itself.
  const TWaveformatItem& chosen = profile.SelectWaveformat(44100, 1, 2500, 16);
  EXPECT_EQ(&chosen, &profile.WaveformatList[TMediaProfile::kFallbackIndex]);

  TSystemParameter parameters;
  parameters.SoundSamplesPerSec = 44100;
  parameters.SoundChannels = 1;
  parameters.SoundAvgBytesPerSecc = 2500;
  parameters.SoundBitsPerSample = 16;
  // Through Execute the same unknown format ends up as row six's recorded format: 32000 Hz mono at
  // 3000 bytes a second, so the audio bit rate is 3000 × 8 = 24000, while the video size passes
  // through unchanged.
  TMediaProfile sized;
  sized.lWidth = 548;
  sized.lHeight = 320;
  TAsfWriterProfile out;
  QString error;
  ASSERT_TRUE(sized.Execute(parameters, out, error)) << error;
  EXPECT_EQ(out.SampleRate, 32000);
  EXPECT_EQ(out.Channels, 1);
  EXPECT_EQ(out.AudioBitRate, 3000 * 8);
  EXPECT_EQ(out.Width, 548);
}

TEST(MediaProfile, KeyFrameSpacingFollowsTheBitRate) {
  // Each case is a bit rate and its spacing in seconds, taken on both sides of each boundary.
  // Below 22000 gives 5 s, up to 300000 gives 8 s, up to 600000 gives 6 s, up to 2000000 gives 4
  // s, and anything above gives 3 s.
  const struct {
    int BitRate;
    int Seconds;
  } cases[] = {{0, 5},      {21999, 5},  {22000, 8},   {300000, 8},  {300001, 6},
               {600000, 6}, {600001, 4}, {2000000, 4}, {2000001, 3}, {100000000, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.BitRate);
    // KeyFrameSpacing counts ten million units a second, so 8 s is 80000000.
    EXPECT_EQ(TMediaProfile::KeyFrameSpacing(c.BitRate), std::int64_t(c.Seconds) * 10000000);
  }
}

TEST(MediaProfile, UnusableVideoSizeIsRefusedWithAMessage) {
  TSystemParameter parameters;
  TMediaProfile profile;
  // A zero width alone makes Execute fail, even with default parameters.
  profile.lWidth = 0;
  profile.lHeight = 320;
  TAsfWriterProfile out;
  QString error;
  EXPECT_FALSE(profile.Execute(parameters, out, error));
  EXPECT_FALSE(error.isEmpty());
}

// Every row must really encode: open a writer with the recorded format of
// each row and check what FFmpeg reads back.
TEST(MediaProfile, EveryRowRecordsWithWmaTwo) {
  // Only ffprobe is needed, since the check reads streams back and decodes nothing.
  const QString missing = MediaProbe::MissingTools({"ffprobe"});
  if (!missing.isEmpty()) GTEST_SKIP() << missing;
  QTemporaryDir dir;
  const TMediaProfile table;
  for (const TFormatRow& row : kRows) {
    SCOPED_TRACE(row.Index);
    TSystemParameter parameters;
    parameters.SoundSamplesPerSec = row.Hz;
    parameters.SoundChannels = row.Channels;
    parameters.SoundAvgBytesPerSecc = row.Bytes;
    parameters.SoundBitsPerSample = row.Bits;
    parameters.VideoBitRate = 100000;
    TMediaProfile profile;
    // A small picture keeps each row's file quick to encode.
    profile.lWidth = 64;
    profile.lHeight = 48;
    TAsfWriterProfile out;
    QString error;
    ASSERT_TRUE(profile.Execute(parameters, out, error)) << error;
    // One file per row, so rows never overwrite each other.
    out.FileName = dir.filePath(QString("row%1.wmv").arg(row.Index));
    TAsfWriter writer;
    const TAvResult opened = writer.Open(out);
    ASSERT_TRUE(opened.Ok()) << opened.Message();
    // Half a second of silence at the profile's rate plus one frame is enough for both streams to
    // exist in the file.
    ASSERT_TRUE(writer.WriteSilence(out.SampleRate / 2, 0).Ok());
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    ASSERT_TRUE(writer.WriteVideoFrame(frame, 0).Ok());
    ASSERT_TRUE(writer.Finish().Ok());
    // Stream 0 is the audio; its rate must be RecordedHz, for example 48000 for the 96 kHz row.
    const auto streams = MediaProbe::Streams(out.FileName);
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(streams[0].Codec, "wmav2");
    EXPECT_EQ(streams[0].SampleRate, int(row.RecordedHz));
    EXPECT_EQ(streams[0].Channels, row.Channels);
  }
}
