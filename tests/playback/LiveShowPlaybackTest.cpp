/*
 * Runs a real show, skipped when ffmpeg is absent, against a fake page filled with changing colour
 * and no sound. PlayVideo::Play then decides what to open through the OpenPlayer hook, which
 * records the path and type. When the show publishes on a port, a loopback mmsh URL opens and a
 * real TAvPlayerCore receives 160x120 pictures from it. When the show only records, nothing opens
 * and a hint explains why; the recorded file opens after stopping. TearDown stops any running show
 * and waits up to 60 s for OnShowStopFinsh to raise Finished.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>

#include "PlaybackFixtures.h"
#include "ShowFakes.h"
#include "TestPorts.h"
#include "business/show/playback/uPlayVideo.h"
#include "business/show/uShowAndDesignControl.h"
#include "common/params/uSystemParameter.h"
#include "platform/av/uAvPlayerCore.h"

using namespace showtest;

namespace {

// "播放视频" during a real show (a page of changing colour, recorded
// without sound): what it opens, and that the player really plays it.
class LiveShowPlayback : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = MediaProbe::MissingTools({"ffmpeg"});
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    // The 160x120 video size matches the fill page, so the player test can require every picture
    // at that size.
    Settings.RealVideoWidth = 160;
    Settings.RealVideoHeight = 120;
    Settings.VideoBitRate = 300000;
    Settings.MaxUsers = 2;
    Settings.VideoFile = Dir.filePath("show.wmv");
    RegisterFill(Registry);
    TShowContext context;
    context.SystemParameter = &Settings;
    context.ScenePage = &Pages;
    context.CurrentSampledPage = [this] { return &Page; };
    context.FrameMediaRegistry = &Registry;
    // The port is read through a lambda when the show asks for it, so each test sets Port after
    // SetUp has run.
    context.PublishPort = [this] { return Port; };
    context.SoundEnabled = false;
    TShowAndDesignControl::THooks hooks;
    hooks.ShowHint = [this](const QString& hint) { Hints << hint; };
    hooks.OpenPlayer = [this](const QString& path, int type, int, int) {
      Opened = path;
      OpenedType = type;
    };
    hooks.ClosePlayer = [] {};
    Show = std::make_unique<TShowAndDesignControl>(context, hooks);
    Show->OnShowStopFinsh = [this] { ++Finished; };
  }
  void TearDown() override {
    if (Show && Show->PlayState() != TPlayState::Stopped) {
      const int finished = Finished;
      // The stop finishes later, so the test waits for the finish callback to raise Finished past
      // its earlier value.
      Show->ShowStop();
      WaitUntil([&] { return Finished > finished; }, 60000);
    }
  }

  playtest::TNoSoundServer Silence;
  QTemporaryDir Dir;
  TSystemParameter Settings;
  TFakeScenePage Pages;
  TFillPage Page{QRect(0, 0, 160, 120)};
  TVideoFrameMediaRegistry Registry;
  int Port = 0;
  std::unique_ptr<TShowAndDesignControl> Show;
  QStringList Hints;
  QString Opened;
  int OpenedType = -1;
  int Finished = 0;
};

TEST_F(LiveShowPlayback, APublishingShowIsWatchedThroughItsOwnLiveServer) {
  // The port is chosen just before the start, and the opened URL must carry that same port.
  Port = FreeLoopbackPort();
  ASSERT_TRUE(Show->ShowStart()) << Hints.join('\n').toStdString();
  Show->PlayVideo->Play();
  EXPECT_TRUE(Hints.isEmpty()) << Hints.join('\n').toStdString();
  ASSERT_EQ(Opened, QStringLiteral("mmsh://127.0.0.1:%1/").arg(Port));
  // Type 1 marks the live stream, and type 0 (checked below) the recorded file.
  EXPECT_EQ(OpenedType, 1);

  // The player the window uses gets the show's pictures from the server.
  TAvPlayerCore player;
  std::atomic<int> pictures{0};
  std::atomic<bool> rightSize{true};
  TAvPlayerCore::TOptions silent;
  silent.Mute = true;
  silent.Volume = 0;
  // Each picture is counted, and any picture not sized 160x120 clears rightSize.
  player.Play(Opened, silent,
              [&](const QImage& image, std::int64_t) {
                if (image.size() != QSize(160, 120)) rightSize = false;
                ++pictures;
              },
              {});
  EXPECT_TRUE(WaitUntil([&] { return pictures.load() >= 10; }, 20000));
  EXPECT_TRUE(rightSize.load());
  // The live stream reports no duration (-1) and cannot be sought, and the player counts as the
  // show's one connected client.
  EXPECT_EQ(player.DurationMs(), -1);
  EXPECT_FALSE(player.IsSeekable());
  EXPECT_EQ(Show->ShowControl()->GetConnectedClients(), 1);
  player.Stop();
}

TEST_F(LiveShowPlayback, AShowThatOnlyRecordsOpensNothingAndSaysWhy) {
  // With port 0, the online address is set but the show only records, so Play opens nothing and
  // gives the recording-only hint.
  Port = 0;
  Settings.OnlinePlayAdress = QStringLiteral("mms://127.0.0.1:8080");
  ASSERT_TRUE(Show->ShowStart()) << Hints.join('\n').toStdString();
  Show->PlayVideo->Play();
  EXPECT_TRUE(Opened.isEmpty()) << Opened.toStdString();
  EXPECT_EQ(Hints, QStringList{QString::fromUtf8(TPlayVideo::csRecordingOnly)});

  // Once stopped, the finished recording plays.
  const int finished = Finished;
  Show->ShowStop();
  ASSERT_TRUE(WaitUntil([&] { return Finished > finished; }, 60000));
  Show->PlayVideo->Play();
  // After the stop finishes, Play opens the configured video file as type 0.
  EXPECT_EQ(Opened, Settings.VideoFile);
  EXPECT_EQ(OpenedType, 0);
}

}  // namespace
