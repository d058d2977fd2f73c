/*
 * Checks the media layer of a page on a design panel: the order media are stacked in, the draw
 * list that leaves out media hidden behind opaque ones, the clip region each drawn media keeps,
 * and the frame buffer passed on as bytes. Each test builds its own fixture on a design panel,
 * adds test pictures at given rectangles, and reads lists or regions back from the current page's
 * designed-object list.
 */
#include <gtest/gtest.h>

#include "ProgrammeFixture.h"
#include "common/components/drawing/uLockedBitmap.h"
#include "entity/designed/uMediaLayer.h"

namespace {

// Building the draw list is also what fills each media's ClipRgn, so the partly-covered test calls
// this only for that effect.
std::vector<TMediaObject*> drawList(TProgrammeFixture& p) {
  return p.Current().FDesignedObjectList->GetDrawMediaList();
}

TEST(MediaLayer, PageWithOnlyTheWhiteboardOrdersAndDrawsIt) {
  TProgrammeFixture p(true);
  TMediaObject* board = p.Current().MediaObject_WhiteBoard.get();
  const auto order = p.Current().FDesignedObjectList->GetOrderMediaList();
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(order[0], board);
  EXPECT_EQ(drawList(p), std::vector<TMediaObject*>({board}));
}

// raise() puts a's control on top, so the list runs from the bottom up: the whiteboard, then b,
// then a.
TEST(MediaLayer, OrderFollowsTheStackingWithTheWhiteboardAtTheBottom) {
  TProgrammeFixture p(true);
  TTestMedia_Pic& a = p.AddPic(0, 0, 10, 10);
  TTestMedia_Pic& b = p.AddPic(5, 5, 10, 10);
  a.DesignedMedia->BindCon()->raise();  // a above b now
  const auto order = p.Current().FDesignedObjectList->GetOrderMediaList();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], p.Current().MediaObject_WhiteBoard.get());
  EXPECT_EQ(order[1], &b);
  EXPECT_EQ(order[2], &a);
}

// The upper picture spans 10..110 and fully covers the lower one at 20..70. Only a visible,
// non-transparent upper picture with BlendVal 0 hides the lower one. In every other case the lower
// picture is drawn and keeps its whole rectangle as its clip region.
TEST(MediaLayer, ClippingPassHidesOnlyBehindOpaqueVisibleMedia) {
  const struct {
    const char* name;
    bool upperTransparent;
    int upperBlend;
    bool upperVisible;
    bool lowerDrawn;
  } cases[] = {
      {"opaque cover", false, 0, true, false},
      {"transparent", true, 0, true, true},
      {"blended", false, 3, true, true},
      {"invisible", false, 0, false, true},
  };
  for (const auto& c : cases) {
    TProgrammeFixture p(true);
    TTestMedia_Pic& lower = p.AddPic(20, 20, 50, 50);
    TTestMedia_Pic& upper = p.AddPic(10, 10, 100, 100);
    upper.DesignedMedia->IsTransparent = c.upperTransparent;
    upper.DesignedMedia->BlendVal = c.upperBlend;
    upper.DesignedMedia->SetVisible(c.upperVisible);
    const auto drawn = drawList(p);
    const bool lowerDrawn = std::find(drawn.begin(), drawn.end(), &lower) != drawn.end();
    EXPECT_EQ(lowerDrawn, c.lowerDrawn) << c.name;
    if (c.lowerDrawn) EXPECT_EQ(lower.DesignedMedia->ClipRgn, QRegion(20, 20, 50, 50)) << c.name;
    // The whiteboard is always partly visible around the media.
    EXPECT_EQ(drawn.front(), p.Current().MediaObject_WhiteBoard.get()) << c.name;
  }
}

// The pictures overlap on x 50..100, so the lower one keeps only x 0..50 at full height:
// QRegion(0, 0, 50, 100).
TEST(MediaLayer, PartlyCoveredMediaKeepsOnlyItsVisiblePart) {
  TProgrammeFixture p(true);
  TTestMedia_Pic& lower = p.AddPic(0, 0, 100, 100);
  p.AddPic(50, 0, 100, 100);
  drawList(p);
  EXPECT_EQ(lower.DesignedMedia->ClipRgn, QRegion(0, 0, 50, 100));
}

// An 8 by 4 frame gives 8*4*4 = 128 bytes in B, G, R, X order, so the fill colour (10, 20, 30)
// shows up as byte 0 = 30 and byte 2 = 10. After ClearBackground, passing true still returns the
// last frame, and passing false returns the cleared black one.
TEST(MediaLayer, FrameIsClearedToBlackAndHandedOverAsBytes) {
  TProgrammeFixture p(true);
  TLockedBitmap frame;
  TDrawMedias& draw = p.Current().FDesignedObjectList->MediaLayer->DrawMedias;
  draw.SetVideoDC(&frame, 8, 4);
  EXPECT_EQ(draw.GetVideoDCRect(), QRect(0, 0, 8, 4));
  {
    auto guard = frame.Lock();
    frame.Image.fill(QColor(10, 20, 30));
  }
  const std::vector<std::uint8_t> painted = draw.VideoDCToFilter(false);
  ASSERT_EQ(painted.size(), 8u * 4u * 4u);
  EXPECT_EQ(painted[0], 30);  // B, G, R, X
  EXPECT_EQ(painted[2], 10);
  p.Current().FDesignedObjectList->ClearBackground();
  // While the render engine is paused the last frame goes out again.
  EXPECT_EQ(draw.VideoDCToFilter(true)[0], 30);
  EXPECT_EQ(draw.VideoDCToFilter(false)[0], 0);
}

}  // namespace
