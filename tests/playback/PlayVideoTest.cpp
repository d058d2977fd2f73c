/*
 * Checks how TPlayVideo chooses what to play and what it tells the user, using hook lambdas in
 * place of the window, the status bar and the live server. Each table row sets up a
 * TSystemParameter and a play state, records every hook call into a TOutcome, runs Play or
 * PlayFile synchronously, and then compares the result. The last test wires the hooks to
 * TPlayVideoWindow's static Open and Close, so that real windows play a clip generated by FFmpeg
 * and the test can check that each Play replaces the previous window.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include "PlaybackFixtures.h"
#include "business/show/playback/uPlayVideo.h"
#include "common/params/uSystemParameter.h"
#include "forms/uPlayVideo_MediaPlayerfrm.h"
#include "views/playback/uPlayVideoWindow.h"
#include "views/playback/uVideoPlayerWidget.h"

using namespace playtest;

namespace {

// What "播放视频" did: the window it opened (if any), the notice, the
// status text.
struct TOutcome {
  // Path and MediaType keep "" and -1 when OpenPlayer is never called, which is how a row says
  // that no window opens.
  QString Path;
  int MediaType = -1;
  QString Hint;
  QString Status;
  // Every row expects exactly one ClosePlayer call, so each Play or PlayFile closes the previous
  // window even when it opens none.
  int Closes = 0;
};

TEST(PlayVideo, ChoosesTheLiveStreamTheLastRecordingOrANotice) {
  QTemporaryDir dir;
  const QString recorded = dir.filePath("视频1.wmv");
  {
    QFile file(recorded);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes are never decoded as media, because OpenPlayer is a lambda here; the file only has
    // to exist.
    file.write("not played here");
  }
  // The notices come from TPlayVideo's own constants, so rewording them does not break the table.
  const QString none = QString::fromUtf8(TPlayVideo::csNoVideo);
  const QString recordingOnly = QString::fromUtf8(TPlayVideo::csRecordingOnly);
  const QString stopping = QString::fromUtf8(TPlayVideo::csStopping);
  const QString playing = QStringLiteral("正在播放视频:");
  // The first six members are inputs (Row only names the trace); Path, MediaType, Hint and Status
  // are what the hooks must receive.
  const struct {
    const char* Row;
    TPlayState State;
    bool Stopping;
    int LivePort;
    const char* OnlinePlayAdress;
    bool Recorded;
    QString Path;
    int MediaType;
    QString Hint;
    QString Status;
  } cases[] = {
      // Stopped: the last recording, or the notice when there is none.
      {"stopped, nothing recorded", TPlayState::Stopped, false, 0, "", false, "", -1, none, ""},
      {"stopped, recorded", TPlayState::Stopped, false, 0, "", true, recorded, 0, "",
       playing + recorded},
      {"stopped, an old live address", TPlayState::Stopped, false, 0, "mms://10.0.0.5:8080", true,
       recorded, 0, "", playing + recorded},
      // A show that only records: its file is still being written.
      {"recording only", TPlayState::Playing, false, 0, "", true, "", -1, recordingOnly, ""},
      {"recording only, paused", TPlayState::Paused, false, 0, "mms://10.0.0.5:8080", true, "", -1,
       recordingOnly, ""},
      // A show that publishes: the stream of this computer's own server ...
      {"publishing, no address chosen", TPlayState::Playing, false, 8080, "", true,
       "mmsh://127.0.0.1:8080/", 1, "", playing + "mmsh://127.0.0.1:8080/"},
      {"publishing, paused", TPlayState::Paused, false, 8081, "", false, "mmsh://127.0.0.1:8081/",
       1, "", playing + "mmsh://127.0.0.1:8081/"},
      // ... also when an address was published: that one is for others
      // (from inside, a public address often does not lead back here),
      {"publishing, published address", TPlayState::Playing, false, 8080, "mms://192.168.1.5:8080",
       true, "mmsh://127.0.0.1:8080/", 1, "", playing + "mmsh://127.0.0.1:8080/"},
      // and one left from a show on another port.
      {"publishing, stale address", TPlayState::Playing, false, 8080, "mms://192.168.1.5:9000",
       true, "mmsh://127.0.0.1:8080/", 1, "", playing + "mmsh://127.0.0.1:8080/"},
      {"a stop finishing the file", TPlayState::Playing, true, 8080, "", true, "", -1, stopping,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Row);
    TSystemParameter settings;
    settings.VideoWidth = 550;
    settings.VideoHeight = 320;
    // A row that has no recording points VideoFile at a name that is never created.
    settings.VideoFile = c.Recorded ? recorded : dir.filePath("not-recorded.wmv");
    settings.OnlinePlayAdress = QString::fromUtf8(c.OnlinePlayAdress);
    TOutcome outcome;
    // Counts LivePort calls, so a stopping row can prove the server was never consulted.
    int askedPort = 0;
    TPlayVideo::THooks hooks;
    hooks.PlayState = [&] { return c.State; };
    hooks.IsStopping = [&] { return c.Stopping; };
    hooks.LivePort = [&] {
      ++askedPort;
      return c.LivePort;
    };
    hooks.ShowHint = [&](const QString& h) { outcome.Hint = h; };
    // Every status line goes to panel 0 for 4000 ms, whatever was chosen.
    hooks.OutPutStatusBarDelay = [&](int panel, const QString& s, int delay) {
      EXPECT_EQ(panel, 0);
      EXPECT_EQ(delay, 4000);
      outcome.Status = s;
    };
    // The window always gets the configured video size, 550 × 320, unchanged.
    hooks.OpenPlayer = [&](const QString& path, int type, int width, int height) {
      outcome.Path = path;
      outcome.MediaType = type;
      EXPECT_EQ(QSize(width, height), QSize(550, 320));
    };
    hooks.ClosePlayer = [&] { ++outcome.Closes; };
    // Play runs synchronously through the hooks, so outcome is complete when the temporary object
    // is destroyed.
    TPlayVideo(settings, hooks).Play();

    EXPECT_EQ(outcome.Closes, 1);
    EXPECT_EQ(outcome.Path, c.Path);
    EXPECT_EQ(outcome.MediaType, c.MediaType);
    EXPECT_EQ(outcome.Hint, c.Hint);
    EXPECT_EQ(outcome.Status, c.Status);
    // Never an empty address for the player, whatever the settings say.
    if (c.MediaType >= 0) {
      EXPECT_FALSE(outcome.Path.isEmpty());
    }
    // The live server is asked about only while no stop runs.
    if (c.Stopping) {
      EXPECT_EQ(askedPort, 0);
    }
  }
}

// PlayFile opens only an existing regular file: a missing path and a directory both give the
// no-video notice and no window.
TEST(PlayVideo, PlayFileOpensAnExistingFileOnly) {
  QTemporaryDir dir;
  const QString file = dir.filePath("a.wmv");
  // Opening for writing creates an empty file, and the temporary QFile closes it at the end of the
  // statement; an empty file still counts as existing.
  QFile(file).open(QIODevice::WriteOnly);
  const struct {
    QString File;
    QString Path;
    QString Hint;
  } cases[] = {
      {file, file, ""},
      {dir.filePath("gone.wmv"), "", QString::fromUtf8(TPlayVideo::csNoVideo)},
      {dir.path(), "", QString::fromUtf8(TPlayVideo::csNoVideo)},  // a folder is no video
  };
  TSystemParameter settings;
  for (const auto& c : cases) {
    TOutcome outcome;
    TPlayVideo::THooks hooks;
    hooks.ShowHint = [&](const QString& h) { outcome.Hint = h; };
    hooks.OutPutStatusBarDelay = [&](int, const QString& s, int) { outcome.Status = s; };
    hooks.OpenPlayer = [&](const QString& path, int type, int, int) {
      outcome.Path = path;
      outcome.MediaType = type;
    };
    hooks.ClosePlayer = [&] { ++outcome.Closes; };
    TPlayVideo(settings, hooks).PlayFile(c.File);
    EXPECT_EQ(outcome.Closes, 1);
    EXPECT_EQ(outcome.Path, c.Path);
    EXPECT_EQ(outcome.Hint, c.Hint);
    // Unlike Play, PlayFile is expected to write no status line in any case.
    EXPECT_TRUE(outcome.Status.isEmpty());
  }
}

TEST(PlayVideo, OneWindowAtATimeAtTheVideoSize) {
  const QString clip = Recording();
  if (clip.isEmpty()) GTEST_SKIP() << "ffmpeg is missing or could not make the clip";
  // Keeps the real player off the sound server for the whole test.
  TNoSoundServer silence;
  TSystemParameter settings;
  settings.VideoWidth = 550;
  settings.VideoHeight = 320;
  settings.VideoFile = clip;
  TPlayVideo::THooks hooks;
  // With the static window functions as hooks, TPlayVideoWindow::Form holds the one open form.
  hooks.OpenPlayer = &TPlayVideoWindow::Open;
  hooks.ClosePlayer = &TPlayVideoWindow::Close;
  TPlayVideo play(settings, hooks);

  play.Play();
  // The QPointer turns null once the form is deleted, which is how the second Play is shown to
  // close it.
  QPointer<TPlayVideo_MediaPlayerForm> first = TPlayVideoWindow::Form;
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first->MediaType, 0);
  // The 550 × 320 video plus 60 pixels of controls gives 550 × 380.
  EXPECT_EQ(first->size(), QSize(550, 380));
  EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Waits for a shown frame, so the second Play replaces a window that is really playing.
  ASSERT_TRUE(WaitUntil([&] { return first && first->WindowsMediaPlayer1->FramesShown() > 0; }));

  play.Play();
  EXPECT_TRUE(first.isNull()) << "the previous window stayed open";
  ASSERT_FALSE(TPlayVideoWindow::Form.isNull());
  EXPECT_EQ(TPlayVideoWindow::Form->VideoPath, clip);
  // Close empties Form, so no window outlives the test.
  TPlayVideoWindow::Close();
  EXPECT_TRUE(TPlayVideoWindow::Form.isNull());
}

}  // namespace
