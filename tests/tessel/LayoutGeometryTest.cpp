/*
 * Table tests for the widget-free geometry helpers: handle positions, resizing by a handle with
 * flips and empty results, one-pixel Alt resizing with its clamps, alignment styles, and
 * normalising two corners into a rectangle. FromLTRB takes left, top, right and bottom, with right
 * and bottom one past the last pixel, so csBounds is the 100 by 80 rectangle at (100, 50) that the
 * widget tests use; Right and Bottom read those edges back. Divisions truncate toward zero, and
 * several cases are chosen to show it.
 */
#include "uLayoutGeometry.h"

#include <gtest/gtest.h>

namespace tessel {
namespace {

using G = TLayoutGeometry;

// Bounds (L, T, R, B) = (100, 50, 200, 130): the control every table uses.
const QRect csBounds = G::FromLTRB(100, 50, 200, 130);

// Left and top handles sit 8 pixels outside the edge (100 - 8 = 92, 50 - 8 = 42); right and bottom
// handles start on the exclusive edge itself (200, 130).
TEST(LayoutGeometry, DragPointsSitJustOutsideTheControl) {
  struct Case {
    TDragPointKind Kind;
    QPoint Expected;
  };
  // Middle: (100 + 200) div 2 - 4 = 146, (50 + 130) div 2 - 4 = 86.
  const Case cases[] = {
      {TDragPointKind::TopLeft, {92, 42}},      {TDragPointKind::BottomLeft, {92, 130}},
      {TDragPointKind::TopRight, {200, 42}},    {TDragPointKind::BottomRight, {200, 130}},
      {TDragPointKind::LeftMiddle, {92, 86}},   {TDragPointKind::TopMiddle, {146, 42}},
      {TDragPointKind::RightMiddle, {200, 86}}, {TDragPointKind::BottomMiddle, {146, 130}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(G::DragPointPos(c.Kind, csBounds), c.Expected) << static_cast<int>(c.Kind);
}

TEST(LayoutGeometry, MiddleHandlesTruncateTowardZero) {
  // (-7 + 0) div 2 = -3 (not -4), minus 4.
  const QRect r = G::FromLTRB(-7, -9, 0, 0);
  // TopMiddle: x = -3 - 4 = -7, y = -9 - 8 = -17. LeftMiddle: x = -7 - 8 = -15, y = (-9 + 0) div 2
  // = -4, then -4 - 4 = -8.
  EXPECT_EQ(G::DragPointPos(TDragPointKind::TopMiddle, r), QPoint(-7, -17));
  EXPECT_EQ(G::DragPointPos(TDragPointKind::LeftMiddle, r), QPoint(-15, -8));
}

struct ResizeCase {
  const char* Name;
  TDragPointKind Kind;
  int dx, dy;
  QRect Expected;
};

// Only the edges a handle owns move; a middle handle ignores the other axis, hence the 99 offsets
// with no effect. Past both far edges the top-left lands at (250, 150) and sorts into 200 to 250,
// 130 to 150. A corner that meets just one opposite edge still yields the empty rectangle, since
// its height becomes zero.
TEST(LayoutGeometry, ResizeByEveryHandle) {
  const ResizeCase cases[] = {
      {"top-left grows", TDragPointKind::TopLeft, -10, -5, G::FromLTRB(90, 45, 200, 130)},
      {"bottom-left", TDragPointKind::BottomLeft, 10, 20, G::FromLTRB(110, 50, 200, 150)},
      {"top-right", TDragPointKind::TopRight, 15, 10, G::FromLTRB(100, 60, 215, 130)},
      {"bottom-right", TDragPointKind::BottomRight, -30, -40, G::FromLTRB(100, 50, 170, 90)},
      {"left edge keeps top and bottom", TDragPointKind::LeftMiddle, 20, 99,
       G::FromLTRB(120, 50, 200, 130)},
      {"right edge", TDragPointKind::RightMiddle, 5, -99, G::FromLTRB(100, 50, 205, 130)},
      {"top edge keeps left and right", TDragPointKind::TopMiddle, 99, -10,
       G::FromLTRB(100, 40, 200, 130)},
      {"bottom edge", TDragPointKind::BottomMiddle, -99, 7, G::FromLTRB(100, 50, 200, 137)},
      // Dragged past the opposite edge, the rectangle flips.
      {"bottom-right 20 px left of the left edge", TDragPointKind::BottomRight, -120, 10,
       G::FromLTRB(80, 50, 100, 140)},
      {"top-left past both far edges", TDragPointKind::TopLeft, 150, 100,
       G::FromLTRB(200, 130, 250, 150)},
      {"left edge past the right", TDragPointKind::LeftMiddle, 130, 0,
       G::FromLTRB(200, 50, 230, 130)},
      {"top edge past the bottom", TDragPointKind::TopMiddle, 0, 81,
       G::FromLTRB(100, 130, 200, 131)},
      // Ending exactly on the opposite edge: the empty rectangle.
      {"right edge onto the left", TDragPointKind::RightMiddle, -100, 3, QRect()},
      {"bottom edge onto the top", TDragPointKind::BottomMiddle, 0, -80, QRect()},
      {"corner onto one opposite edge", TDragPointKind::TopRight, 5, 80, QRect()},
      {"one pixel left", TDragPointKind::BottomRight, -99, -79, G::FromLTRB(100, 50, 101, 51)},
  };
  for (const ResizeCase& c : cases)
    EXPECT_EQ(G::ResizedBounds(csBounds, c.Kind, c.dx, c.dy), c.Expected) << c.Name;
}

TEST(LayoutGeometry, EmptyResultIsTheNullRectangle) {
  // The left edge moved by 100 lands on the right edge at 200.
  const QRect r = G::ResizedBounds(csBounds, TDragPointKind::LeftMiddle, 100, 0);
  EXPECT_TRUE(r.isEmpty());
  // The result is the null QRect at the origin, not a zero-width rectangle left at x 200.
  EXPECT_EQ(r.x(), 0);
  EXPECT_EQ(r.y(), 0);
  EXPECT_EQ(r.width(), 0);
  EXPECT_EQ(r.height(), 0);
}

// Each step changes the right or bottom edge by one pixel; a shrink is refused when that edge is
// already at 0 or when the size is already zero.
TEST(LayoutGeometry, KeyResizeStepsAndClamps) {
  struct Case {
    const char* Name;
    QRect Bounds;
    TKeyResize How;
    QRect Expected;
  };
  const Case cases[] = {
      {"Alt+Left", csBounds, TKeyResize::ShrinkWidth, G::FromLTRB(100, 50, 199, 130)},
      {"Alt+Right", csBounds, TKeyResize::GrowWidth, G::FromLTRB(100, 50, 201, 130)},
      {"Alt+Up", csBounds, TKeyResize::ShrinkHeight, G::FromLTRB(100, 50, 200, 129)},
      {"Alt+Down", csBounds, TKeyResize::GrowHeight, G::FromLTRB(100, 50, 200, 131)},
      {"right edge at 0 stays", G::FromLTRB(-40, 0, 0, 10), TKeyResize::ShrinkWidth,
       G::FromLTRB(-40, 0, 0, 10)},
      {"bottom edge at 0 stays", G::FromLTRB(0, -40, 10, 0), TKeyResize::ShrinkHeight,
       G::FromLTRB(0, -40, 10, 0)},
      // Zero width or height is as small as it gets; it never turns into growth.
      {"zero width stays", G::FromLTRB(10, 10, 10, 20), TKeyResize::ShrinkWidth,
       G::FromLTRB(10, 10, 10, 20)},
      {"zero height stays", G::FromLTRB(10, 10, 30, 10), TKeyResize::ShrinkHeight,
       G::FromLTRB(10, 10, 30, 10)},
      {"one pixel wide shrinks to zero", G::FromLTRB(10, 10, 11, 20), TKeyResize::ShrinkWidth,
       G::FromLTRB(10, 10, 10, 20)},
  };
  for (const Case& c : cases) {
    const QRect r = G::KeyResizedBounds(c.Bounds, c.How);
    EXPECT_EQ(r.x(), c.Expected.x()) << c.Name;
    EXPECT_EQ(r.y(), c.Expected.y()) << c.Name;
    EXPECT_EQ(G::Right(r), G::Right(c.Expected)) << c.Name;
    EXPECT_EQ(G::Bottom(r), G::Bottom(c.Expected)) << c.Name;
  }
}

// Styles 0 to 7 place the bounds inside the container; style 1 fills it only when FullScreen is
// true, and styles outside 0 to 7 return the bounds unchanged. With a 491 by 301 container,
// centring 100 by 60 gives (491 - 100) / 2 = 195.5 and (301 - 60) / 2 = 120.5, both truncated;
// right gives 491 - 100 = 391 and bottom 301 - 60 = 241.
TEST(LayoutGeometry, AlignmentStyles) {
  struct Case {
    const char* Name;
    int Style;
    QRect Bounds;
    QSize Container;
    bool FullScreen;
    QRect Expected;
  };
  const QRect c100 = QRect(30, 40, 100, 60);
  const QSize box(491, 301);
  const Case cases[] = {
      {"centre", 0, c100, box, false, QRect(195, 120, 100, 60)},
      {"full screen allowed", 1, c100, box, true, QRect(0, 0, 491, 301)},
      {"full screen refused", 1, c100, box, false, c100},
      {"left", 2, c100, box, false, QRect(0, 40, 100, 60)},
      {"centre horizontally: 195.5 truncated", 3, c100, box, false, QRect(195, 40, 100, 60)},
      {"right", 4, c100, box, false, QRect(391, 40, 100, 60)},
      {"top", 5, c100, box, false, QRect(30, 0, 100, 60)},
      {"centre vertically: 120.5 truncated", 6, c100, box, false, QRect(30, 120, 100, 60)},
      {"bottom", 7, c100, box, false, QRect(30, 241, 100, 60)},
      {"wider than the container: -100.5 toward zero", 3, QRect(5, 5, 301, 10), QSize(100, 100),
       false, QRect(-100, 5, 301, 10)},
      {"taller than the container", 6, QRect(5, 5, 10, 301), QSize(100, 100), false,
       QRect(5, -100, 10, 301)},
      {"unknown style", 8, c100, box, true, c100},
      {"negative style", -1, c100, box, true, c100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(G::AlignedBounds(c.Style, c.Bounds, c.Container, c.FullScreen), c.Expected) << c.Name;
}

// The two corners may come in any order; when they share an x or a y the result is the null
// rectangle.
TEST(LayoutGeometry, RubberBandRectangle) {
  struct Case {
    QPoint A, B;
    QRect Expected;
  };
  const Case cases[] = {
      {{100, 100}, {300, 250}, G::FromLTRB(100, 100, 300, 250)},
      {{300, 250}, {100, 100}, G::FromLTRB(100, 100, 300, 250)},
      {{300, 100}, {100, 250}, G::FromLTRB(100, 100, 300, 250)},
      {{100, 100}, {100, 300}, QRect()},  // same x
      {{100, 100}, {400, 100}, QRect()},  // same y
  };
  for (const Case& c : cases) EXPECT_EQ(G::NormalisedRect(c.A, c.B), c.Expected);
}

}  // namespace
}  // namespace tessel
