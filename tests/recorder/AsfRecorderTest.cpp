#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "MediaProbe.h"
#include "SyntheticMedia.h"
#include "platform/av/uAsfRecorder.h"

namespace {

constexpr std::int64_t kSecond = 10000000;
constexpr std::int64_t kStart = 4900000;  // the presentation delay
constexpr int kRate = 32000;
constexpr int kBlock = 640;  // 20 ms, as the capture hands it over

// The capture and the output stage as a loaded machine drives them: each
// input is queued when it would arrive, in that order, without waiting.
struct TArrival {
  std::int64_t At;
  bool Frame;
  std::int64_t Time;        // the time the input carries
  std::int64_t FirstFrame;  // sound: its first sample in the tone
};

struct TSoundCase {
  const char* Name;
  // Estimates of a block's capture time run this much late for a run of
  // blocks starting every LateEvery blocks (a held-up capture thread).
  std::int64_t LateBy;
  int LateEvery;
  // Sound the server never delivered.
  std::int64_t LostAt, LostFor;
  // The show stops here while sound keeps arriving (0: at the end).
  std::int64_t EndAt;
  double ExpectedSeconds;
  int MaxSilentTenths;
  int MinSilentTenths;
};

void PrintTo(const TSoundCase& c, std::ostream* out) {
  *out << c.Name;
}

class AsfRecorderSound : public ::testing::TestWithParam<TSoundCase> {};

TEST_P(AsfRecorderSound, SoundTimeComesFromTheSampleCount) {
  const QString missing = MediaProbe::MissingTools({"ffprobe", "ffmpeg"});
  if (!missing.isEmpty()) GTEST_SKIP() << missing;
  const TSoundCase& c = GetParam();
  QTemporaryDir dir;
  const TAsfWriterProfile profile = SyntheticMedia::SmallMonoProfile(dir.filePath("sound.wmv"));
  TAsfRecorder recorder;
  TAsfRecorder::TOptions options;
  options.StartTime = kStart;
  ASSERT_TRUE(recorder.Start(profile, nullptr, options).Ok());

  const std::int64_t length = 10 * kSecond;
  const std::int64_t end = c.EndAt > 0 ? c.EndAt : length;
  std::vector<TArrival> arrivals;
  std::int64_t sample = 0;
  for (int block = 0; sample * kSecond / kRate < length; ++block, sample += kBlock) {
    const std::int64_t captured = sample * kSecond / kRate;
    if (captured >= c.LostAt && captured < c.LostAt + c.LostFor) continue;
    // Held-up blocks are read in one go when the thread runs again.
    const int inRun = c.LateEvery > 0 ? block % c.LateEvery : 0;
    const std::int64_t late =
        c.LateEvery > 0 && inRun < 25 ? std::max<std::int64_t>(0, c.LateBy - inRun * 200000) : 0;
    const std::int64_t at = captured + 200000 + late;
    arrivals.push_back({at, false, kStart + captured + late, sample});
  }
  // Frames come 1.5 s late (the output's pre-roll) and end with the show.
  for (std::int64_t t = 0; t < end; t += 333333)
    arrivals.push_back({t + 15000000, true, kStart + t, 0});
  std::stable_sort(arrivals.begin(), arrivals.end(),
                   [](const TArrival& a, const TArrival& b) { return a.At < b.At; });
  bool ended = false;
  for (const TArrival& a : arrivals) {
    if (!ended && c.EndAt > 0 && a.At >= c.EndAt) {
      recorder.EndSound(kStart + c.EndAt);
      ended = true;
    }
    if (a.Frame)
      recorder.HandOverVideoFrame(SyntheticMedia::MovingSquare(160, 120, int(a.Time / 333333)),
                                  a.Time);
    else
      recorder.PushAudio(SyntheticMedia::Tone(kRate, 1, kBlock, 1000, a.FirstFrame), a.Time);
  }
  ASSERT_TRUE(recorder.Stop().Ok());
  EXPECT_EQ(recorder.FramesSkipped(), 0);

  double last = -1;
  for (const auto& p : MediaProbe::Packets(profile.FileName)) {
    if (p.Type != "audio") continue;
    EXPECT_GT(p.Pts, last);
    last = p.Pts;
  }
  EXPECT_EQ(MediaProbe::DecodeErrors(profile.FileName), "");
  const auto decoded = MediaProbe::DecodeAudio(profile.FileName, 8000);
  EXPECT_NEAR(decoded.size() / 8000.0, c.ExpectedSeconds, 0.15);
  // The sound is the tone throughout, but for what was really lost.
  int silent = 0;
  for (std::size_t at = 800; at + 1600 <= decoded.size(); at += 800) {
    const std::vector<std::int16_t> tenth(decoded.begin() + at, decoded.begin() + at + 800);
    silent += MediaProbe::ToneShare(tenth, 8000, 1000) < 0.5;
  }
  EXPECT_LE(silent, c.MaxSilentTenths);
  EXPECT_GE(silent, c.MinSilentTenths);
}

INSTANTIATE_TEST_SUITE_P(
    LoadedCapture, AsfRecorderSound,
    ::testing::Values(TSoundCase{"on time", 0, 0, -1, 0, 0, 10.0, 0, 0},
                      TSoundCase{"held-up capture thread", 5000000, 100, -1, 0, 0, 10.0, 0, 0},
                      TSoundCase{"half a second lost", 0, 0, 40000000, 5000000, 0, 10.0, 7, 4},
                      TSoundCase{"show stopped at 6 s", 0, 0, -1, 0, 60000000, 6.0, 0, 0}),
    [](const auto& info) {
      std::string name = info.param.Name;
      std::replace_if(
          name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
      return name;
    });

// Frames that exist when a show stops reach the file however far behind the
// encoder is; only frames offered while recording are bounded.
TEST(AsfRecorder, FramesHandedOverAtTheStopAreAllWritten) {
  const QString missing = MediaProbe::MissingTools({"ffprobe"});
  if (!missing.isEmpty()) GTEST_SKIP() << missing;
  QTemporaryDir dir;
  const TAsfWriterProfile profile = SyntheticMedia::SmallMonoProfile(dir.filePath("flush.wmv"));
  TAsfRecorder recorder;
  TAsfRecorder::TOptions options;
  options.StartTime = kStart;
  options.SilenceOnly = true;
  options.MaxQueuedFrames = 4;
  ASSERT_TRUE(recorder.Start(profile, nullptr, options).Ok());
  int offered = 0;
  for (int i = 0; i < 12; ++i)
    offered +=
        recorder.PushVideoFrame(SyntheticMedia::MovingSquare(160, 120, i), kStart + i * 333333);
  for (int i = 12; i < 200; ++i)
    ASSERT_TRUE(recorder.HandOverVideoFrame(SyntheticMedia::MovingSquare(160, 120, i),
                                            kStart + i * 333333));
  ASSERT_TRUE(recorder.Stop().Ok());
  EXPECT_EQ(recorder.FramesSkipped(), 12 - offered);
  EXPECT_EQ(recorder.FramesWritten(), offered + 188);
  int video = 0;
  for (const auto& p : MediaProbe::Packets(profile.FileName)) video += p.Type == "video";
  EXPECT_EQ(video, 200);  // skipped frames leave the previous picture standing
}

}  // namespace
