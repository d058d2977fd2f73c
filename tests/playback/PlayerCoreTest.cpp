#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <mutex>
#include <vector>

#include "PlaybackFixtures.h"
#include "PrivatePulseAudio.h"
#include "TestPorts.h"
#include "platform/av/uAvPlayerCore.h"

using namespace playtest;

namespace {

using TClock = std::chrono::steady_clock;

// What the core hands over on its thread: each picture's position and when
// it came, and the end.
class TReceived {
 public:
  struct TFrame {
    std::int64_t Ms;
    TClock::time_point At;
    QSize Size;
  };

  TAvPlayerCore::TOnFrame OnFrame() {
    return [this](const QImage& image, std::int64_t ms) {
      std::lock_guard lock(FLock);
      FFrames.push_back({ms, TClock::now(), image.size()});
    };
  }
  TAvPlayerCore::TOnEnd OnEnd() {
    return [this](const QString& error) {
      std::lock_guard lock(FLock);
      FError = error;
      FEnded = true;
    };
  }
  int Count() {
    std::lock_guard lock(FLock);
    return static_cast<int>(FFrames.size());
  }
  std::vector<TFrame> Frames() {
    std::lock_guard lock(FLock);
    return FFrames;
  }
  TFrame Last() {
    std::lock_guard lock(FLock);
    return FFrames.empty() ? TFrame{-1, {}, {}} : FFrames.back();
  }
  bool Ended() {
    std::lock_guard lock(FLock);
    return FEnded;
  }
  QString Error() {
    std::lock_guard lock(FLock);
    return FError;
  }

 private:
  std::mutex FLock;
  std::vector<TFrame> FFrames;
  bool FEnded = false;
  QString FError;
};

class PlayerCore : public ::testing::Test {
 protected:
  void SetUp() override {
    Clip = Recording();
    if (Clip.isEmpty()) GTEST_SKIP() << "ffmpeg is missing or could not make the clip";
  }
  void Play(const TAvPlayerCore::TOptions& Options = {}) {
    Core.Play(Clip, Options, Received.OnFrame(), Received.OnEnd());
  }

  QString Clip;
  TReceived Received;
  TAvPlayerCore Core;
};

// The volume and mute of a playback stream as the sound server lists them.
struct TServerSide {
  int VolumePercent = -1;
  QString Mute;
};
TServerSide ServerSide(TPrivatePulseAudio& Pulse, int Index) {
  const QString all = QString::fromUtf8(Pulse.Pactl({"list", "sink-inputs"}));
  for (const QString& block : all.split(QStringLiteral("Sink Input #"))) {
    if (!block.startsWith(QString::number(Index) + '\n')) continue;
    TServerSide side;
    const auto volume = QRegularExpression(R"(Volume:[^/]*/\s*(\d+)%)").match(block);
    if (volume.hasMatch()) side.VolumePercent = volume.captured(1).toInt();
    const auto mute = QRegularExpression(R"(Mute:\s*(\w+))").match(block);
    if (mute.hasMatch()) side.Mute = mute.captured(1);
    return side;
  }
  return {};
}

// The sink latency of the first playback stream on the server; -1 if none.
std::int64_t SinkLatencyUs(TPrivatePulseAudio& Pulse) {
  const QString all = QString::fromUtf8(Pulse.Pactl({"list", "sink-inputs"}));
  const auto latency = QRegularExpression(R"(Sink Latency:\s*(\d+) usec)").match(all);
  return latency.hasMatch() ? latency.captured(1).toLongLong() : -1;
}

TEST(PlayableUrl, WindowsMediaAddressesBecomeHttpStreaming) {
  const struct {
    const char* In;
    const char* Out;
    bool Live;
  } cases[] = {
      {"mms://127.0.0.1:8080", "mmsh://127.0.0.1:8080", true},
      {" MMS://host:9000 ", "mmsh://host:9000", true},
      {"mmsh://host:9000/", "mmsh://host:9000/", true},
      {"rtmp://host/live/show", "rtmp://host/live/show", true},
      {"/home/u/视频1.wmv", "/home/u/视频1.wmv", false},
      {"file:///home/u/a.wmv", "file:///home/u/a.wmv", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TAvPlayerCore::PlayableUrl(QString::fromUtf8(c.In)), QString::fromUtf8(c.Out));
    EXPECT_EQ(TAvPlayerCore::IsLiveUrl(QString::fromUtf8(c.In)), c.Live) << c.In;
  }
}

TEST_F(PlayerCore, WithoutSoundPlaysTheFileOnTheSteadyClockToItsEnd) {
  TNoSoundServer silence;
  Play();
  ASSERT_TRUE(WaitUntil([&] { return Received.Count() > 0; }, 10000));
  // The muxer puts the pictures 64 ms late, and the file's length with them.
  EXPECT_NEAR(Core.DurationMs(), kRecordingMs, 150);
  EXPECT_TRUE(Core.IsSeekable());
  EXPECT_FALSE(Core.HasSoundOutput());
  ASSERT_TRUE(WaitUntil([&] { return Received.Ended(); }, 20000));
  EXPECT_TRUE(Received.Error().isEmpty()) << Received.Error().toStdString();
  EXPECT_FALSE(Core.IsPlaying());

  const auto frames = Received.Frames();
  ASSERT_GE(frames.size(), 2u);
  EXPECT_EQ(frames.front().Size, QSize(160, 120));
  EXPECT_LE(frames.front().Ms, 100);
  EXPECT_GE(frames.back().Ms, kRecordingMs - 80);
  for (std::size_t i = 1; i < frames.size(); ++i) ASSERT_GT(frames[i].Ms, frames[i - 1].Ms);
  // Paced by the clock: the pictures span about as long as they say.
  const auto span =
      std::chrono::duration_cast<std::chrono::milliseconds>(frames.back().At - frames.front().At);
  EXPECT_GE(span.count(), frames.back().Ms - frames.front().Ms - 100);
  const auto statistics = Core.Statistics();
  EXPECT_EQ(statistics.FramesShown + statistics.FramesDropped, 75);  // 3 s at 25 a second
  EXPECT_GE(statistics.FramesShown, 60);
  // The pictures come out of the pool, not one allocation each.
  EXPECT_LE(statistics.ImagesAllocated, 16);
  EXPECT_EQ(Core.PositionMs(), Core.DurationMs());
}

TEST_F(PlayerCore, PauseHoldsThePositionAndASeekLandsOnTheAskedPicture) {
  TNoSoundServer silence;
  Play();
  ASSERT_TRUE(WaitUntil([&] { return Core.PositionMs() >= 500; }, 10000));

  Core.Pause();
  Pass(100);  // the player thread takes the pause at its next turn
  const std::int64_t held = Core.PositionMs();
  const int shown = Received.Count();
  Pass(500);
  EXPECT_TRUE(Core.IsPaused());
  EXPECT_NEAR(Core.PositionMs(), held, 20);
  EXPECT_EQ(Received.Count(), shown);

  // Seeking while paused shows the picture at the target and nothing more.
  Core.Seek(2000);
  EXPECT_EQ(Core.PositionMs(), 2000);
  ASSERT_TRUE(WaitUntil([&] { return Received.Count() == shown + 1; }, 5000));
  EXPECT_NEAR(Received.Last().Ms, 2000, 40);
  Pass(300);
  EXPECT_EQ(Received.Count(), shown + 1);
  EXPECT_EQ(Core.PositionMs(), Received.Last().Ms);

  Core.Resume();
  ASSERT_TRUE(WaitUntil([&] { return Core.PositionMs() >= 2300; }, 5000));

  // Backwards while playing: the pictures go on from the target.
  Core.Seek(500);
  const int before = Received.Count();
  ASSERT_TRUE(WaitUntil([&] { return Received.Count() > before; }, 5000));
  EXPECT_NEAR(Received.Last().Ms, 500, 80);
  EXPECT_LT(Core.PositionMs(), 1500);

  // Past the end: the last position, and the end is told.
  Core.Seek(60000);
  EXPECT_EQ(Core.PositionMs(), Core.DurationMs());
  ASSERT_TRUE(WaitUntil([&] { return Received.Ended(); }, 5000));
  EXPECT_TRUE(Received.Error().isEmpty()) << Received.Error().toStdString();
}

TEST_F(PlayerCore, StopIsBoundedWhileAStreamKeepsSilentAndASilentStreamIsGivenUp) {
  TNoSoundServer silence;
  // Takes the connection and never answers, as a stalled server would.
  TPortHolder stalled;
  const QString address = QStringLiteral("mmsh://127.0.0.1:%1/").arg(stalled.Port);
  Core.Play(address, {}, Received.OnFrame(), Received.OnEnd());
  Pass(300);
  EXPECT_TRUE(Core.IsPlaying());
  QElapsedTimer stop;
  stop.start();
  Core.Stop();
  EXPECT_LT(stop.elapsed(), 1000);
  EXPECT_FALSE(Core.IsPlaying());
  Pass(100);
  EXPECT_FALSE(Received.Ended()) << "a stopped player told an end";

  TAvPlayerCore::TOptions impatient;
  impatient.BufferingTimeMs = 1000;
  Core.Play(address, impatient, Received.OnFrame(), Received.OnEnd());
  ASSERT_TRUE(WaitUntil([&] { return Received.Ended(); }, 5000));
  EXPECT_FALSE(Received.Error().isEmpty());
  EXPECT_EQ(Received.Count(), 0);
}

TEST_F(PlayerCore, AMissingFileIsReportedAtOnce) {
  TNoSoundServer silence;
  Core.Play(Clip + ".missing", {}, Received.OnFrame(), Received.OnEnd());
  ASSERT_TRUE(WaitUntil([&] { return Received.Ended(); }, 5000));
  EXPECT_TRUE(Received.Error().startsWith(QStringLiteral("无法打开")))
      << Received.Error().toStdString();
  EXPECT_EQ(Core.DurationMs(), -1);
}

TEST_F(PlayerCore, APictureOfTheDefaultVideoWidthIsConvertedToItsLastColumn) {
  TNoSoundServer silence;
  // 550 is no multiple of 8, where a fast converter stops short.
  QTemporaryDir dir;
  const QString file = dir.filePath("blue.wmv");
  TChildProcess ffmpeg;
  ASSERT_TRUE(ffmpeg.Start(
      "ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "color=c=0x2040C0:size=550x320:rate=25", "-t",
                 "1", "-c:v", "wmv2", file}));
  ASSERT_TRUE(ffmpeg.WaitFinished(60000) && ffmpeg.ExitCode() == 0);
  std::mutex lock;
  QImage picture;
  Core.Play(
      file, {},
      [&](const QImage& image, std::int64_t) {
        std::lock_guard guard(lock);
        if (picture.isNull()) picture = image.copy();
      },
      Received.OnEnd());
  ASSERT_TRUE(WaitUntil([&] { return Received.Ended(); }, 10000));
  std::lock_guard guard(lock);
  ASSERT_EQ(picture.size(), QSize(550, 320));
  for (int x : {0, 545, 548, 549}) {
    for (int y : {0, 160, 319}) {
      const QColor c = picture.pixelColor(x, y);
      EXPECT_NEAR(c.red(), 0x20, 12) << x << "," << y;
      EXPECT_NEAR(c.green(), 0x40, 12) << x << "," << y;
      EXPECT_NEAR(c.blue(), 0xC0, 12) << x << "," << y;
    }
  }
}

TEST_F(PlayerCore, SoundPacesThePictureAndItsVolumeAndMuteChangeWhilePlaying) {
  TPrivatePulseAudio pulse;
  QString why;
  if (!pulse.Start(&why)) GTEST_SKIP() << why.toStdString();
  // A null sink renders two seconds ahead while nothing plays, and only
  // a stream that asks for little latency brings it down to what a sound
  // card keeps; this one holds it there for the test.
  TChildProcess keeper;
  ASSERT_TRUE(keeper.Start("pacat", {"-p", "--raw", "--latency-msec=20", "/dev/zero"}));
  ASSERT_TRUE(WaitUntil(
      [&] {
        const std::int64_t latency = SinkLatencyUs(pulse);
        return latency >= 0 && latency < 100000;
      },
      5000));
  TAvPlayerCore::TOptions options;
  options.Volume = 80;
  Play(options);
  ASSERT_TRUE(WaitUntil([&] { return Received.Count() > 0 && Core.HasSoundOutput(); }, 10000));
  const int index = Core.SoundServerIndex();
  ASSERT_GE(index, 0);
  EXPECT_EQ(ServerSide(pulse, index).VolumePercent, 80);
  EXPECT_EQ(ServerSide(pulse, index).Mute, "no");

  Core.SetVolume(30);
  EXPECT_EQ(Core.Volume(), 30);
  EXPECT_TRUE(WaitUntil([&] { return ServerSide(pulse, index).VolumePercent == 30; }, 3000));
  Core.SetMute(true);
  EXPECT_TRUE(WaitUntil([&] { return ServerSide(pulse, index).Mute == "yes"; }, 3000));
  Core.SetMute(false);
  EXPECT_TRUE(WaitUntil([&] { return ServerSide(pulse, index).Mute == "no"; }, 3000));

  Core.Pause();
  Pass(100);
  const std::int64_t held = Core.PositionMs();
  Pass(400);
  EXPECT_NEAR(Core.PositionMs(), held, 20);
  Core.Resume();

  ASSERT_TRUE(WaitUntil([&] { return Received.Ended(); }, 20000));
  EXPECT_TRUE(Received.Error().isEmpty()) << Received.Error().toStdString();
  // The server plays the sound in real time, and the pictures keep in step
  // with it: each comes when the sound reaches its time (the pause and the
  // start of the sound aside).
  const auto frames = Received.Frames();
  ASSERT_GE(frames.size(), 50u);
  int late = 0;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    const auto gap =
        std::chrono::duration_cast<std::chrono::milliseconds>(frames[i].At - frames[i - 1].At);
    const std::int64_t step = frames[i].Ms - frames[i - 1].Ms;
    if (std::abs(gap.count() - step) > 60) ++late;
  }
  EXPECT_LE(late, 4);
}

}  // namespace
