/*
 * Exercises the playback stack against a two-second clip that FFmpeg generates afresh for each
 * fixture test. The tests cover address mapping, a TVideoPlayerWidget playing to the end,
 * stopping, and reporting a failed open. A final test drives TPlayVideo through the real window as
 * the show state changes. The fixture skips when FFmpeg is absent and closes any leftover window
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "business/show/playback/uPlayVideo.h"
#include "common/params/uSystemParameter.h"
#include "forms/uPlayVideo_MediaPlayerfrm.h"
#include "platform/av/uAvPlayerCore.h"
#include "views/playback/uPlayVideoWindow.h"
#include "views/playback/uVideoPlayerWidget.h"

namespace {

// Polls Done while running queued events in 20 ms slices; it returns false once TimeoutMs has
// passed.
bool WaitUntil(const std::function<bool()>& Done, int TimeoutMs = 30000) {
  QElapsedTimer timer;
  timer.start();
  while (!Done()) {
    if (timer.elapsed() > TimeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// A two-second Windows Media file made by FFmpeg: a test picture and a
// tone, in the codecs the recorder writes.
QString MakeRecording(const QTemporaryDir& Dir) {
  const QString file = Dir.filePath("clip.wmv");
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-f",
                          "lavfi", "-i", "sine=frequency=440:sample_rate=32000", "-t", "2", "-c:v",
                          "wmv2", "-c:a", "wmav2", "-ac", "1", file});
  // A start failure, a timeout or a non-zero exit all give an empty path, which SetUp then
  // rejects.
  if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) return {};
  return file;
}

class Playback : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own temporary directory and clip, deleted with the fixture.
    if (QStandardPaths::findExecutable("ffmpeg").isEmpty()) GTEST_SKIP() << "ffmpeg is missing";
    Clip = MakeRecording(Dir);
    ASSERT_FALSE(Clip.isEmpty());
  }
  // Runs even after a failed assertion, so a window opened through the hooks never leaks into the
  // next test.
  void TearDown() override { TPlayVideoWindow::Close(); }

  QTemporaryDir Dir;
  QString Clip;
};

// The mms scheme, in any case and with surrounding spaces, becomes mmsh; mmsh addresses and local
// paths pass through unchanged.
TEST(PlayableUrl, WindowsMediaAddressesBecomeHttpStreaming) {
  const struct {
    const char* In;
    const char* Out;
  } cases[] = {
      {"mms://127.0.0.1:8080", "mmsh://127.0.0.1:8080"},
      {" MMS://host:9000 ", "mmsh://host:9000"},
      {"mmsh://host:9000", "mmsh://host:9000"},
      {"/home/u/视频1.wmv", "/home/u/视频1.wmv"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TAvPlayerCore::PlayableUrl(QString::fromUtf8(c.In)), QString::fromUtf8(c.Out));
}

TEST_F(Playback, WidgetShowsTheFramesOfARecordingToTheEnd) {
  TVideoPlayerWidget player;
  player.resize(320, 240);
  player.show();
  bool finished = false;
  QObject::connect(&player, &TVideoPlayerWidget::Finished, [&] { finished = true; });
  player.Play(Clip);
  ASSERT_TRUE(WaitUntil([&] { return finished; }));
  EXPECT_TRUE(player.LastError().isEmpty()) << player.LastError().toStdString();
  // 2 s × 25 frames a second gives 50 frames; up to five may be dropped.
  EXPECT_GE(player.FramesShown(), 45);  // 50 frames at 25 a second
  // Frames keep the clip's 160 × 120 size, not the widget's 320 × 240.
  EXPECT_EQ(player.CurrentFrame().size(), QSize(160, 120));
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(Playback, StopEndsPlaybackAtOnceAndABadAddressIsReported) {
  TVideoPlayerWidget player;
  player.Play(Clip);
  ASSERT_TRUE(WaitUntil([&] { return player.FramesShown() > 2; }));
  player.Stop();
  const int shown = player.FramesShown();
  WaitUntil([] { return false; }, 300);
  // Once stopped, the count must stay the same over 300 ms of event processing.
  EXPECT_EQ(player.FramesShown(), shown);

  QString error;
  // Connected only after Stop, so only the end of the failed open below is recorded.
  QObject::connect(&player, &TVideoPlayerWidget::Finished, [&](const QString& e) { error = e; });
  TAvPlayerCore::TOptions options;
  options.BufferingTimeMs = 1000;
  player.Play(Dir.filePath("missing.wmv"), options);
  ASSERT_TRUE(WaitUntil([&] { return !error.isEmpty(); }));
}

TEST_F(Playback, PlayOpensOneWindowOnTheLastRecordingOrSaysThereIsNone) {
  TSystemParameter settings;
  settings.VideoWidth = 550;
  settings.VideoHeight = 320;
  // The file does not exist yet and the state is Stopped, so the first Play must give the notice
  // and open no window.
  settings.VideoFile = Dir.filePath("not-recorded-yet.wmv");
  settings.OnlinePlayAdress = QStringLiteral("mms://127.0.0.1:1");
  TPlayState state = TPlayState::Stopped;
  QStringList hints, status;
  TPlayVideo::THooks hooks;
  hooks.OpenPlayer = &TPlayVideoWindow::Open;
  hooks.ClosePlayer = &TPlayVideoWindow::Close;
  hooks.PlayState = [&] { return state; };
  hooks.ShowHint = [&](const QString& h) { hints << h; };
  hooks.OutPutStatusBarDelay = [&](int, const QString& s, int) { status << s; };
  TPlayVideo play(settings, hooks);

  play.Play();
  EXPECT_EQ(hints, QStringList{QString::fromUtf8(TPlayVideo::csNoVideo)});
  EXPECT_TRUE(TPlayVideoWindow::Form.isNull());

  settings.VideoFile = Clip;
  play.Play();
  QPointer<TPlayVideo_MediaPlayerForm> first = TPlayVideoWindow::Form;
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first->MediaType, 0);
  // 550 × 320 plus 60 pixels of controls gives 550 × 380.
  EXPECT_EQ(first->size(), QSize(550, 380));
  EXPECT_EQ(status.last(), QStringLiteral("正在播放视频:") + Clip);
  ASSERT_TRUE(WaitUntil([&] { return first && first->WindowsMediaPlayer1->FramesShown() > 0; }));

  // During a show the live stream plays instead, in the one window.
  state = TPlayState::Playing;
  // No LivePort hook is set here; the expected result is that the window gets the mmsh form of the
  // configured address while the status line shows it as set.
  play.Play();
  EXPECT_TRUE(first.isNull()) << "the previous window stayed open";
  ASSERT_FALSE(TPlayVideoWindow::Form.isNull());
  EXPECT_EQ(TPlayVideoWindow::Form->MediaType, 1);
  EXPECT_EQ(TPlayVideoWindow::Form->VideoPath, QStringLiteral("mmsh://127.0.0.1:1"));
  EXPECT_EQ(status.last(), QStringLiteral("正在播放视频:mms://127.0.0.1:1"));

  // A missing file closes the live window and adds a second notice.
  play.PlayFile(Dir.filePath("gone.wmv"));
  EXPECT_TRUE(TPlayVideoWindow::Form.isNull());
  EXPECT_EQ(hints.size(), 2);
}

}  // namespace
