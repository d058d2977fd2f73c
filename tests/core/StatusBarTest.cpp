/*
 * Tests the status bar manager against a TManualClock: the fixture gives the manager a factory
 * that makes manual timers, so each panel's timer counts down only when the test calls
 * Clock.Advance. The manager writes into the two-panel TStatusBarEx passed to Init, and a delayed
 * message arms that panel's timer, which empties the panel when it fires. The cases cover expiry
 * at the exact millisecond, a plain message stopping an earlier delay, when a second delay
 * restarts the countdown, a zero delay, per-panel timers, a manager without a bar, and plain-text
 * display.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "ManualTimer.h"
#include "views/statusbar/uStatusBarEx.h"
#include "views/statusbar/uStatusBarManager.h"

namespace {

class StatusBarTest : public ::testing::Test {
 protected:
  // Every timer the manager asks for is made on the manual clock; Init then ties the manager to
  // Bar.
  StatusBarTest() : Manager([this] { return Clock.MakeTimer(); }) { Manager.Init(&Bar); }

  QString Panel(int i) const { return Bar.PanelText(i); }

  // Members are built in declaration order and destroyed in reverse, so Clock outlives the
  // manager's timers, whose destructors remove themselves from its list.
  TManualClock Clock;
  TStatusBarEx Bar{2};
  TStatusBarManager Manager;
};

TEST_F(StatusBarTest, DelayedMessageClearsItselfAfterItsDelay) {
  Manager.OutPutStatusBarDelay(0, QStringLiteral("正在录制视频..."), 5000);
  // At 4999 ms the 5000 ms deadline has not been reached. One more millisecond reaches it, Advance
  // fires the timer, and the timer ends up disabled.
  Clock.Advance(4999);
  EXPECT_EQ(Panel(0), QStringLiteral("正在录制视频..."));
  Clock.Advance(1);
  EXPECT_EQ(Panel(0), QString());
  EXPECT_FALSE(Manager.Timer(0)->Enabled());
}

// "录制视频完成" runs for 15 s; a recording started meanwhile keeps its
// "正在录制视频..." for as long as it runs.
TEST_F(StatusBarTest, PlainMessageOutlivesAnEarlierDelayedOne) {
  // Without the plain message, this countdown would clear the panel at 15000. The plain message at
  // 1000 stops the countdown, so 60 s later the recording text is still there.
  Manager.OutPutStatusBarDelay(0, QStringLiteral("录制视频完成: /tmp/视频1.wmv"), 15000);
  Clock.Advance(1000);
  Manager.OutPutStatusBar(0, QStringLiteral("正在录制视频..."));
  Clock.Advance(60000);
  EXPECT_EQ(Panel(0), QStringLiteral("正在录制视频..."));
  EXPECT_FALSE(Manager.Timer(0)->Enabled());
  // A later delayed message still clears itself.
  Manager.OutPutStatusBarDelay(0, QStringLiteral("a"), 5000);
  Clock.Advance(5000);
  EXPECT_EQ(Panel(0), QString());
}

TEST_F(StatusBarTest, PlainMessageWithoutTimerStays) {
  Manager.OutPutStatusBar(1, QStringLiteral("1.25M  连接数:3"));
  Clock.Advance(60000);
  EXPECT_EQ(Panel(1), QStringLiteral("1.25M  连接数:3"));
}

// A second delayed message restarts the countdown only when its delay
// differs from the running one.
struct SecondMessageCase {
  int firstDelay;
  int gap;  // time between the two messages
  int secondDelay;
  int secondLives;  // how long the second message stays
};

class SecondDelayedMessage : public StatusBarTest,
                             public ::testing::WithParamInterface<SecondMessageCase> {};

TEST_P(SecondDelayedMessage, LivesAsTheTimerAllows) {
  const SecondMessageCase c = GetParam();
  Manager.OutPutStatusBarDelay(0, QStringLiteral("first"), c.firstDelay);
  Clock.Advance(c.gap);
  Manager.OutPutStatusBarDelay(0, QStringLiteral("second"), c.secondDelay);
  // Advancing to one millisecond short of the expected life, and then by one more, pins the
  // clearing to the exact millisecond.
  Clock.Advance(c.secondLives - 1);
  EXPECT_EQ(Panel(0), QStringLiteral("second"));
  Clock.Advance(1);
  EXPECT_EQ(Panel(0), QString());
}

// Row one: the same 5000 ms delay does not restart, so the first deadline at 5000 clears the
// second message 2000 ms after it appears. Row two: 4000 differs, so the countdown restarts and
// the message lives 4000. Row three: the first countdown already fired at 1000, so the second gets
// its full 1000. Row four: 5000 differs from 4000, so it restarts and lives 5000.
INSTANTIATE_TEST_SUITE_P(Table, SecondDelayedMessage,
                         ::testing::Values(SecondMessageCase{5000, 3000, 5000, 2000},
                                           SecondMessageCase{5000, 3000, 4000, 4000},
                                           SecondMessageCase{1000, 2000, 1000, 1000},
                                           SecondMessageCase{4000, 100, 5000, 5000}));

TEST_F(StatusBarTest, ZeroDelayLeavesTheTimerAlone) {
  // A zero delay shows the text but leaves the timer off, so nothing ever clears it.
  Manager.OutPutStatusBarDelay(0, QStringLiteral("x"), 0);
  EXPECT_FALSE(Manager.Timer(0)->Enabled());
  Clock.Advance(100000);
  EXPECT_EQ(Panel(0), QStringLiteral("x"));
}

TEST_F(StatusBarTest, PanelsHaveTheirOwnTimers) {
  Manager.OutPutStatusBarDelay(0, QStringLiteral("a"), 1000);
  Manager.OutPutStatusBarDelay(1, QStringLiteral("b"), 3000);
  // At 1000 only panel 0's deadline is reached. Panel 1's deadline at 3000 comes 2000 later.
  Clock.Advance(1000);
  EXPECT_EQ(Panel(0), QString());
  EXPECT_EQ(Panel(1), QStringLiteral("b"));
  Clock.Advance(2000);
  EXPECT_EQ(Panel(1), QString());
}

TEST(StatusBarManagerWithoutBar, WritesNothingAndDoesNotCrash) {
  // There is no Init and so no bar: both calls must do nothing, and no timer exists for panel 0.
  TStatusBarManager manager;
  manager.OutPutStatusBar(0, QStringLiteral("x"));
  manager.OutPutStatusBarDelay(0, QStringLiteral("x"), 100);
  EXPECT_EQ(manager.Timer(0), nullptr);
}

TEST(StatusBarEx, ShowsServiceTextAsPlainText) {
  TStatusBarEx bar(2);
  bar.SetPanelText(0, QStringLiteral("<b>公告</b>"));
  EXPECT_EQ(bar.PanelText(0), QStringLiteral("<b>公告</b>"));
  // The panel's label is found by its object name, and its text format must be plain so markup is
  // shown as written.
  auto* label = bar.findChild<QLabel*>(QStringLiteral("StatusPanel0"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

}  // namespace
