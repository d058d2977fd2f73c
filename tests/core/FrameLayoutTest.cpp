/*
 * Tests the frame-size arithmetic. ComputeFixedViewSize writes the video frame sizes, zoom rate
 * and advertisement rectangles into a TSystemParameter and returns the view rectangle.
 * ComputeOldViewSize scales the video client to fit a centre area, and CentredPosition places a
 * panel with a minimum margin. Separate tests check TPubConList centring real widgets and
 * TStringEx reading a port from an address.
 */
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QWidget>

#include "TestHome.h"
#include "common/components/uStringEx.h"
#include "common/params/uFrameLayout.h"
#include "common/params/uSystemParameter.h"
#include "views/params/uPubConList.h"

namespace {

// Each test gets its own TTestHome and parameters, so changed sizes never carry over.
class FrameLayoutTest : public ::testing::Test {
 protected:
  // A panel of other proportions than the video, as older projects have.
  FrameLayoutTest() { Params.DesignPanelHeight = 480; }
  TTestHome Home;
  TSystemParameter Params;
};

TEST_F(FrameLayoutTest, DefaultSizesWithoutAdvertisement) {
  const TRect view = TFrameLayout::ComputeFixedViewSize(Params, TRect{0, 0, 550, 320}, {});
  // The view takes the panel's 576 by 480, and the zoom is view width over client width: 576 / 550
  // ≈ 1.047.
  EXPECT_EQ(view, (TRect{0, 0, 576, 480}));
  EXPECT_EQ(Params.VideoDCWidth, 576);
  EXPECT_EQ(Params.VideoDCHeight, 480);
  EXPECT_EQ(Params.VideoDC_ClientHeight, 480);
  EXPECT_EQ(Params.VideoDC_ADHeight, 0);
  EXPECT_DOUBLE_EQ(Params.ViewZoomRate, 576.0 / 550.0);
  // With no advertisement, both strips have zero height at y 480, directly below the picture.
  EXPECT_EQ(Params.VideoDC_AdImageRect, (TRect{0, 480, 0, 480}));
  EXPECT_EQ(Params.VideoDC_ADBackgroundImageRect, (TRect{0, 480, 576, 480}));
}

TEST_F(FrameLayoutTest, AdvertisementStripBelowThePicture) {
  Params.DesignPanelWidth = 577;  // rounded down to a multiple of 4
  Params.DesignPanelHeight = 482;
  TAdvertLayout advert;
  advert.AdRect = TRect{0, 320, 550, 370};       // 50 high
  advert.AdImageRect = TRect{0, 320, 200, 370};  // 200 wide
  const TRect view = TFrameLayout::ComputeFixedViewSize(Params, TRect{0, 0, 550, 320}, advert);
  const double scaling = 576.0 / 550.0;
  EXPECT_EQ(view, (TRect{0, 0, 576, 480}));
  // 50 × 1.047 = 52.36 truncates to 52, which is already a multiple of 4, so the frame grows to
  // 480 + 52 = 532.
  EXPECT_EQ(Params.VideoDC_ADHeight, static_cast<int>(50 * scaling) / 4 * 4);  // 52
  EXPECT_EQ(Params.VideoDCHeight, 480 + 52);
  EXPECT_EQ(Params.VideoDCHeight % 4, 0);
  // The image strip is 200 × 1.047 ≈ 209 wide, and the background strip takes the rest of the
  // width up to 576.
  EXPECT_EQ(Params.VideoDC_AdImageRect, (TRect{0, 480, static_cast<int>(scaling * 200), 532}));
  EXPECT_EQ(Params.VideoDC_ADBackgroundImageRect,
            (TRect{static_cast<int>(scaling * 200), 480, 576, 532}));
}

TEST_F(FrameLayoutTest, EmptyVideoClientDoesNotDivideByZero) {
  const TRect view = TFrameLayout::ComputeFixedViewSize(Params, TRect{}, {});
  EXPECT_EQ(view.Width(), 576);
  EXPECT_DOUBLE_EQ(Params.ViewZoomRate, 1.0);
}

struct OldViewCase {
  int centreWidth, centreHeight;
  int adHeight;  // -1: no advertisement for this width
  TRect expected;
};

class OldViewSize : public FrameLayoutTest, public ::testing::WithParamInterface<OldViewCase> {};

TEST_P(OldViewSize, ScalesTheVideoIntoTheCentre) {
  const OldViewCase c = GetParam();
  TAdvertLayout advert;
  // Only width 550 has an advertisement height; -1 for any other width means there is none.
  advert.FixedWidthAdHeight = [&](int width) { return width == 550 ? c.adHeight : -1; };
  EXPECT_EQ(TFrameLayout::ComputeOldViewSize(Params, advert, c.centreWidth, c.centreHeight),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OldViewSize,
    ::testing::Values(
        // 0.8 * min(600/320, 800/550) = 1.1636...
        OldViewCase{800, 600, -1, TRect{0, 0, 640, 372}},
        // huge centre: capped at 1.5
        OldViewCase{10000, 10000, -1, TRect{0, 0, 824, 480}},
        // tiny centre: never below 0.5
        OldViewCase{10, 10, -1, TRect{0, 0, 272, 160}},
        // advertisement height taken off first: 320-40 = 280; 0.8*min(600/280, 800/550)
        OldViewCase{800, 600, 40, TRect{0, 0, 640, 324}}));

// The position is half the spare room, held at the minimum. For example, (800 − 576) / 2 = 112 and
// (600 − 480) / 2 = 60; in a 577 × 481 container the half of 1 is 0, which rises to 8. INT_MIN
// turns the floor off, giving (500 − 576) / 2 = −38.
TEST(PanelCentring, CentredWithMinimumMargin) {
  struct Case {
    QSize container, panel;
    int minimum;
    QPoint expected;
  } cases[] = {
      {{800, 600}, {576, 480}, 8, {112, 60}},
      {{500, 400}, {576, 480}, 8, {8, 8}},            // design panel larger: at (8, 8)
      {{500, 400}, {576, 480}, INT_MIN, {-38, -40}},  // show panel may go negative
      {{577, 481}, {576, 480}, 8, {8, 8}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TFrameLayout::CentredPosition(c.container, c.panel, c.minimum), c.expected);
}

// A 900-wide panel cannot fit in a 700-wide scroll area, so x falls back to the 8-pixel margin,
// while y still centres.
TEST(PanelCentring, RealPanelsInTheCentreArea) {
  TTestHome home;
  TSystemParameter params;
  TPubConList list(&params);
  QScrollArea centre;
  centre.resize(700, 500);
  auto* canvas = new QWidget;
  auto* design = new QWidget(canvas);
  design->resize(900, 300);
  centre.setWidget(canvas);
  centre.show();
  // Both the centre area and the panel are registered before SetDesignPanelCenter is asked to
  // place one inside the other.
  list.SetpnlCenter(&centre);
  list.SetpnlDesign(design);
  list.SetDesignPanelCenter();
  EXPECT_EQ(design->x(), 8);
  EXPECT_GT(design->y(), 8);
  // The canvas grows so the whole panel can be scrolled into view.
  EXPECT_GE(canvas->width(), 8 + 900 + 8);
}

// A port is read only from the text after the last colon, and only when it is plain digits from 1
// to 65535. A sign, a space, trailing letters or an empty text all give 0.
TEST(GetCommInTVAdress, PortAfterTheLastUsableColon) {
  const struct {
    const char* address;
    int port;
  } cases[] = {
      {"mms://192.168.0.2:8080", 8080},
      {"host:", 0},
      {"host:0", 0},
      {"host:abc", 0},
      {"host:80ab", 0},
      {"host", 0},
      {"", 0},
      {"a:8080:x", 0},  // only the text after the last colon can be a port
      {"a:65535", 65535},
      {"a:65536", 0},
      {"a:-5", 0},
      {"a:+80", 0},
      {"a: 80", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TStringEx::GetCommInTVAdress(QString::fromLatin1(c.address)), c.port) << c.address;
}

}  // namespace
