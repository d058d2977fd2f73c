/*
 * Tests the "视频播放" player form as a user handles it: mouse and key input on its play button, seek
 * bar and volume bar, and closing it with Esc or its close button. The fixture creates a shown,
 * active form for each test and keeps it in a QPointer, so tests that close the window leave it
 * null and TearDown's delete does nothing. Time text formatting is checked on its own, and live
 * streams use a port that never answers or one that nobody serves.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "PlaybackFixtures.h"
#include "TestPorts.h"
#include "forms/uPlayVideo_MediaPlayerfrm.h"
#include "views/playback/uSeekSlider.h"
#include "views/playback/uVideoPlayerWidget.h"

using namespace playtest;

namespace {

// The "视频播放" window as the user has it: shown, active, playing.
class PlayerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Clip = Recording();
    if (Clip.isEmpty()) GTEST_SKIP() << "ffmpeg is missing or could not make the clip";
    // The form must be shown and active before simulated keys reach it.
    Form = new TPlayVideo_MediaPlayerForm();
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form));
  }
  void TearDown() override { delete Form.data(); }

  // Gives direct access to the player core inside the form's video widget, for checking state that
  // the controls do not show.
  TAvPlayerCore& Core() { return Form->WindowsMediaPlayer1->Core(); }
  // Runs queued calls and the deferred deletions a closing window leaves.
  static void Settle() {
    Pass(50);
    // processEvents alone does not carry out the deleteLater requests here; without this the
    // QPointer would stay set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // As a member, it outlives the form, which TearDown deletes before the members are destroyed.
  TNoSoundServer Silence;
  QString Clip;
  QPointer<TPlayVideo_MediaPlayerForm> Form;
};

// Whole seconds are truncated (999 ms shows 00:00), 4 000 000 ms is 66 min 40 s, and a negative
// time shows 00:00.
TEST(PlayerWindowTime, MinutesAndSeconds) {
  const struct {
    std::int64_t Ms;
    const char* Text;
  } cases[] = {
      {0, "00:00"},       {999, "00:00"},     {61000, "01:01"},
      {3599999, "59:59"}, {4000000, "66:40"},  // an hour and more stays in minutes
      {-5, "00:00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TPlayVideo_MediaPlayerForm::TimeText(c.Ms), QString::fromUtf8(c.Text)) << c.Ms;
}

TEST_F(PlayerWindow, PlaysARecordingUnderItsControlsAndPausesAndSeeksByMouse) {
  // Media type 0 is a recording; 240 pixels of picture plus 60 of controls gives a height of 300.
  Form->Init(Clip, 0, 320, 240);
  // The picture keeps the video's size; the controls take 60 pixels below.
  EXPECT_EQ(Form->size(), QSize(320, 300));
  EXPECT_LE(Form->minimumSizeHint().width(), 320);
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("视频播放"));
  ASSERT_TRUE(WaitUntil([&] { return Form->WindowsMediaPlayer1->FramesShown() > 3; }, 10000));
  EXPECT_EQ(Form->WindowsMediaPlayer1->height(), 240);
  ASSERT_TRUE(WaitUntil([&] { return Form->SeekBar->isEnabled(); }, 2000));
  // The seek bar counts in milliseconds, up to the clip's duration.
  EXPECT_EQ(Form->SeekBar->maximum(), Core().DurationMs());
  EXPECT_EQ(Form->btnPlayPause->toolTip(), QStringLiteral("暂停"));
  // The 3-second clip gives a total of 00:03.
  EXPECT_TRUE(Form->lblTime->text().endsWith(QStringLiteral(" / 00:03")))
      << Form->lblTime->text().toStdString();
  EXPECT_EQ(Form->VolumeBar->value(), 100);

  // The click pauses at once, and the tooltip switches to offering play.
  QTest::mouseClick(Form->btnPlayPause, Qt::LeftButton);
  EXPECT_TRUE(Core().IsPaused());
  EXPECT_EQ(Form->btnPlayPause->toolTip(), QStringLiteral("播放"));
  Pass(100);
  const std::int64_t held = Core().PositionMs();
  const int shown = Form->WindowsMediaPlayer1->FramesShown();
  Pass(400);
  EXPECT_NEAR(Core().PositionMs(), held, 20);
  EXPECT_EQ(Form->WindowsMediaPlayer1->FramesShown(), shown);

  // A click half-way along the bar moves there; the paused picture follows.
  const QPoint middle(Form->SeekBar->width() / 2, Form->SeekBar->height() / 2);
  // Half of a 3000 ms bar is about 1500; the margin allows for the slider's handle and groove
  // borders.
  QTest::mouseClick(Form->SeekBar, Qt::LeftButton, {}, middle);
  EXPECT_NEAR(Core().PositionMs(), 1500, 250);
  ASSERT_TRUE(WaitUntil([&] { return Form->WindowsMediaPlayer1->FramesShown() > shown; }, 5000));
  Pass(250);
  EXPECT_NEAR(Form->SeekBar->value(), 1500, 250);
  EXPECT_TRUE(Form->lblTime->text().startsWith(QStringLiteral("00:01")))
      << Form->lblTime->text().toStdString();

  // The keys step through the media too.
  const std::int64_t before = Core().PositionMs();
  Form->SeekBar->setFocus();
  // One Left key press steps back 1000 ms.
  QTest::keyClick(Form->SeekBar, Qt::Key_Left);
  EXPECT_NEAR(Core().PositionMs(), before - 1000, 60);

  QTest::mouseClick(Form->btnPlayPause, Qt::LeftButton);
  EXPECT_FALSE(Core().IsPaused());
  ASSERT_TRUE(WaitUntil([&] { return Core().PositionMs() > before + 200; }, 5000));

  // PageDown lowers the bar, and the core's volume follows the bar's value.
  QTest::keyClick(Form->VolumeBar, Qt::Key_PageDown);
  EXPECT_EQ(Core().Volume(), Form->VolumeBar->value());
  EXPECT_LT(Core().Volume(), 100);

  // Played to its end, the button starts it again from the beginning.
  ASSERT_TRUE(WaitUntil([&] { return !Core().IsPlaying(); }, 10000));
  // Gives the form time to see the end before its tooltip is read.
  Pass(250);
  EXPECT_EQ(Form->btnPlayPause->toolTip(), QStringLiteral("播放"));
  QTest::mouseClick(Form->btnPlayPause, Qt::LeftButton);
  EXPECT_TRUE(Core().IsPlaying());
  ASSERT_TRUE(WaitUntil([&] { return Core().PositionMs() > 0; }, 5000));
  // Starting again after the end begins near zero, not at the old position.
  EXPECT_LT(Core().PositionMs(), 1500);
}

TEST_F(PlayerWindow, EscapeAndTheCloseButtonCloseTheWindow) {
  Form->Init(Clip, 0, 320, 240);
  ASSERT_TRUE(WaitUntil([&] { return Form->WindowsMediaPlayer1->FramesShown() > 0; }, 10000));
  // Esc alone must close and delete the window.
  QTest::keyClick(Form, Qt::Key_Escape);
  Settle();
  EXPECT_TRUE(Form.isNull()) << "Esc left the window open";

  // The first form is gone, so a new one is needed for the close-button check.
  Form = new TPlayVideo_MediaPlayerForm();
  Form->show();
  Form->Init(Clip, 0, 320, 240);
  QTest::mouseClick(Form->btnClose, Qt::LeftButton);
  Settle();
  EXPECT_TRUE(Form.isNull()) << "关闭 left the window open";
}

TEST_F(PlayerWindow, ALiveStreamPlaysSilentlyWithoutSeekingAndSaysWhenItCannotBeReached) {
  TPortHolder stalled;  // a server that never answers
  // Media type 1 is live: seeking is disabled and the stream starts muted at volume 0.
  Form->Init(QStringLiteral("mmsh://127.0.0.1:%1/").arg(stalled.Port), 1, 550, 320);
  EXPECT_EQ(Form->size(), QSize(550, 380));
  EXPECT_FALSE(Form->SeekBar->isEnabled());
  EXPECT_EQ(Form->VolumeBar->value(), 0);
  EXPECT_TRUE(Core().IsMuted());
  EXPECT_EQ(Core().Volume(), 0);
  EXPECT_TRUE(Form->lblTime->text().endsWith(QStringLiteral("直播")))
      << Form->lblTime->text().toStdString();
  // Turning the volume up lets the stream be heard.
  Form->VolumeBar->setValue(40);
  // Any non-zero volume also unmutes the core.
  EXPECT_FALSE(Core().IsMuted());
  EXPECT_EQ(Core().Volume(), 40);

  // An address nobody serves says so in the picture; the button then tries
  // again.
  Form->Init(QStringLiteral("mmsh://127.0.0.1:%1/").arg(FreeLoopbackPort()), 1, 550, 320);
  // Init on the same form replaces the stalled stream; a free port refuses the connection, and the
  // widget's error is expected within 15 s.
  ASSERT_TRUE(WaitUntil([&] { return !Form->WindowsMediaPlayer1->LastError().isEmpty(); }, 15000));
  EXPECT_FALSE(Core().IsPlaying());
  // After the failure the button offers play again, to retry.
  EXPECT_EQ(Form->btnPlayPause->toolTip(), QStringLiteral("播放"));
}

}  // namespace
