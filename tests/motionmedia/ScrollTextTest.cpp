/*
 * Tests the scroll-text motion, first as a bare step rule and then as media driven by an injected
 * clock. Motion builds a fixed geometry: 3-pixel steps and 220×40 text in a 300×28 client area.
 * Walk applies Next one step at a time, so the closed-form PositionAfter can be checked against
 * it. The fixture places a 300×28 media at (10,10), builds it with a clock that returns Now and
 * refreshes it. Tests then move Now and compare PositionAt, the sampled text rectangle and
 * rendered frames.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "business/show/render/uFrameComposer.h"
#include "entity/media/scrolltext/uDesignedMedia_ScrollText.h"
#include "entity/media/scrolltext/uMediaObject_ScrollText.h"
#include "entity/media/scrolltext/uScrollMotion.h"
#include "entity/media/scrolltext/uVideoFrameMedia_ScrollText.h"
#include "project/ProjectFixture.h"

namespace {

// The walk of the step rule, one step at a time.
int Walk(const TScrollMotion& M, int Steps) {
  int pos = 0;
  for (int i = 0; i < Steps; ++i) pos = M.Next(pos);
  return pos;
}

TScrollMotion Motion(std::int32_t Direct) {
  TScrollMotion m;
  m.Direct = Direct;
  m.Step = 3;
  m.TxtWidth = 220;  // ten Chinese characters at the default 22-pixel font
  m.TxtHeight = 40;
  m.ClientWidth = 300;
  m.ClientHeight = 28;
  return m;
}

// Each step moves 3 pixels left. After 73 steps the position is -219. Step 74 would give -222,
// which is past -220, so the text restarts at 299. Step 75 gives 296.
TEST(ScrollMotion, LeftScrollRestartsAtTheRightEdgeOnceTheTextHasLeft) {
  const TScrollMotion m = Motion(sdLeft);
  // 73 steps: -219, still inside the text's width; 74 steps: -222 < -220.
  EXPECT_EQ(m.PositionAfter(73), -219);
  EXPECT_EQ(m.PositionAfter(74), 299);
  EXPECT_EQ(m.PositionAfter(75), 296);
}

TEST(ScrollMotion, ClosedFormAgreesWithTheStepRuleInEveryDirection) {
  for (std::int32_t direct : {sdLeft, sdRight, sdUp, sdDown}) {
    const TScrollMotion m = Motion(direct);
    // The step counts include the wrap at 74 and 75 and long runs that wrap many times.
    for (int steps : {0, 1, 10, 74, 75, 150, 173, 500, 1237}) {
      EXPECT_EQ(m.PositionAfter(steps), Walk(m, steps))
          << "direct " << direct << " steps " << steps;
    }
  }
}

TEST(ScrollMotion, StepsFollowPlayTimeAtTheSamplersPeriod) {
  EXPECT_EQ(TScrollMotion::StepsAt(-5), 0);
  // These checks give one step per 30 ms of play time, and negative time counts as no steps.
  EXPECT_EQ(TScrollMotion::StepsAt(29), 0);
  EXPECT_EQ(TScrollMotion::StepsAt(30), 1);
  EXPECT_EQ(TScrollMotion::StepsAt(10000), 10000 / TScrollMotion::StepPeriodMs);
}

class ScrollTextMedia : public ::testing::Test {
 protected:
  void SetUp() override {
    TDesignedObject& item = P.Current().FDesignedObjectList->AddMedia("TMediaObject_ScrollText");
    Media = static_cast<TMediaObject_ScrollText*>(item.MediaObject.get());
    Media->FCaption = QStringLiteral("滚动文字的一个例子");
    Media->Left = 10;
    Media->Top = 10;
    Media->Width = 300;
    Media->Height = 28;
    Media->FrameBorderStyle = 0;
    Media->DesignedMedia =
        std::make_unique<TDesignedMedia_ScrollText>(Media, true, [this] { return Now; });
    Designed = static_cast<TDesignedMedia_ScrollText*>(Media->DesignedMedia.get());
    Designed->RefreshMedia();
  }

  // The text rectangle a sample at the current clock carries.
  QRect SampledTextRect() {
    // Samples at whatever Now holds when called.
    TVideoFrameMedia_ScrollText snapshot;
    Designed->Sample(snapshot);
    return snapshot.TextRect;
  }

  TProjectFixture P{TKinds::Real};
  // PositionAt(Now) is 0 before the clock moves, so play time starts from this value.
  std::int64_t Now = 1000;
  TMediaObject_ScrollText* Media = nullptr;
  TDesignedMedia_ScrollText* Designed = nullptr;
};

TEST_F(ScrollTextMedia, PositionFollowsTheInjectedClock) {
  EXPECT_EQ(Designed->PositionAt(Now), 0);
  Now += 300;  // ten steps of 3 pixels
  EXPECT_EQ(Designed->PositionAt(Now), -30);
  Now += 1000;
  // 1000 ms is 33 whole steps, so the position is -30 - 99 = -129.
  EXPECT_EQ(Designed->PositionAt(Now), -30 - 3 * (1000 / TScrollMotion::StepPeriodMs));
}

TEST_F(ScrollTextMedia, DesignPanelAndRecordingShowTheSamePlaceForTheSameMoment) {
  // Ten seconds of play: the sampler and the design face agree on the
  // place at every moment, so they keep the same steps per second.
  for (int ms = 0; ms <= 10000; ms += 370) {
    // Moments 370 ms apart fall both on and between 30 ms steps, so sampler and design face are
    // compared across step boundaries.
    Now = 1000 + ms;
    EXPECT_EQ(SampledTextRect(), Designed->TextRectAt(Designed->PositionAt(Now))) << ms;
  }
}

TEST_F(ScrollTextMedia, PauseFreezesTheTextAndPlayContinuesFromThere) {
  // 600 ms is 20 steps, so the position freezes at -60.
  Now += 600;
  Designed->Pause();
  const int frozen = Designed->PositionAt(Now);
  Now += 5000;
  EXPECT_EQ(Designed->PositionAt(Now), frozen);
  // No repaint is asked for while paused.
  EXPECT_EQ(Designed->RepaintInterval(), 0);
  Designed->Play();
  Now += 30;
  // Play resumes from the frozen place: one 30 ms step moves it from -60 to -63. Reset then
  // returns to 0 without the clock moving.
  EXPECT_EQ(Designed->PositionAt(Now), frozen - 3);
  Designed->Reset();
  EXPECT_EQ(Designed->PositionAt(Now), 0);
}

TEST_F(ScrollTextMedia, AStepAsWideAsTheLabelIsIgnored) {
  // A step as wide as the 300-pixel label is not used: after 3000 ms (100 steps) the text has not
  // moved.
  Media->ScrollLabel.Step = 300;
  Designed->RefreshMedia();
  Now += 3000;
  EXPECT_EQ(Designed->PositionAt(Now), 0);
}

TEST_F(ScrollTextMedia, TenChineseCharactersWrapNoSoonerThanTheirEstimatedWidth) {
  Media->FCaption = QStringLiteral("一二三四五六七八九十");
  Designed->RefreshMedia();
  // 22 pixels for each of the ten characters gives at least 220.
  EXPECT_GE(Designed->Motion().TxtWidth, 220);
}

TEST_F(ScrollTextMedia, TheRecordedTextMovesAndStaysInsideTheMedia) {
  Media->BackGroundColor = 0x00FFFF;  // yellow
  Media->ScrollLabel.Font.Color = 0;  // black text
  Designed->RefreshMedia();
  // Collects each column that holds a pixel darker than gray 60. Only the black text is that dark
  // on the yellow or white backgrounds.
  auto darkColumns = [&](const QImage& Frame) {
    QList<int> columns;
    for (int x = 0; x < Frame.width(); ++x)
      for (int y = 0; y < Frame.height(); ++y)
        if (qGray(Frame.pixel(x, y)) < 60) {
          columns << x;
          break;
        }
    return columns;
  };
  auto compose = [&] {
    QImage frame(400, 60, QImage::Format_RGB32);
    frame.fill(Qt::white);
    TVideoFrameMedia_ScrollText snapshot;
    Designed->Sample(snapshot);
    snapshot.Render(frame);
    return frame;
  };
  const QImage first = compose();
  Now += 900;  // 30 steps: 90 pixels to the left
  const QImage later = compose();
  const QList<int> a = darkColumns(first);
  const QList<int> b = darkColumns(later);
  ASSERT_FALSE(a.isEmpty());
  ASSERT_FALSE(b.isEmpty());
  // The rightmost dark column moves 90 pixels left, with one pixel allowed for antialiasing.
  EXPECT_NEAR(b.last(), a.last() - 90, 1);
  // Nothing is drawn outside the media's rectangle.
  for (int x : a + b) EXPECT_TRUE(x >= 10 && x < 310) << x;
}

}  // namespace
