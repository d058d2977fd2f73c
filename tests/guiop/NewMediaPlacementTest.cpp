/*
 * Checks where a new media goes on a 576 x 480 page. It starts at the media's own corner and steps
 * diagonally past corners already taken. It starts a new column further right when the cascade
 * would leave the page. It keeps its default corner when no place fits.
 */
#include <gtest/gtest.h>

#include "business/guiop/uNewMediaPlacement.h"

namespace {

// Per the cases, a corner one pixel off a cascade place still blocks it ((11,9) blocks (10,10)).
// The first free place in the cascade wins, even inside a gap, and corners off the cascade are
// ignored.
TEST(NewMediaPlacement, EachNewMediaStepsAwayFromThoseAlreadyThere) {
  const QRect media(10, 10, 200, 100);
  const QSize page(576, 480);
  const struct {
    const char* Case;
    std::vector<QPoint> Taken;
    QPoint Expected;
  } cases[] = {
      {"an empty page", {}, {10, 10}},
      {"one at the default place", {{10, 10}}, {30, 30}},
      {"two cascaded", {{10, 10}, {30, 30}}, {50, 50}},
      {"a corner moved by a pixel still counts", {{11, 9}}, {30, 30}},
      {"a gap in the cascade is used", {{10, 10}, {50, 50}}, {30, 30}},
      {"others elsewhere do not matter", {{300, 200}}, {10, 10}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TNewMediaPlacement::Place(media, c.Taken, page), c.Expected) << c.Case;
}

// The loop takes k = 0..18: at k = 18 the corner is 370, and 370 + 100 = 470 <= 480 and 370 + 200
// = 570 <= 576. At k = 19, 390 + 100 = 490 leaves the page, so the next column starts at the top,
// 3 * Step to the right.
TEST(NewMediaPlacement, ACascadeReachingOutOfThePageStartsAgainFurtherRight) {
  const QRect media(10, 10, 200, 100);
  const QSize page(576, 480);
  std::vector<QPoint> taken;
  // The first cascade holds while the media stays inside: y + 100 <= 480.
  for (int k = 0; 10 + k * 20 + 100 <= 480 && 10 + k * 20 + 200 <= 576; ++k)
    taken.push_back({10 + k * 20, 10 + k * 20});
  const QPoint p = TNewMediaPlacement::Place(media, taken, page);
  EXPECT_EQ(p, QPoint(10 + 3 * TNewMediaPlacement::Step, 10));
  EXPECT_LE(p.x() + media.width(), page.width());
}

// With a 500 x 400 media, x runs 10, 30, 50, 70 and y runs 10, 30, 50, 70, so all 16 fitting
// corners are taken.
TEST(NewMediaPlacement, WithoutAFreePlaceTheDefaultIsTaken) {
  const QRect media(10, 10, 500, 400);
  const QSize page(576, 480);
  // Only a few places fit at all; all of them are taken.
  std::vector<QPoint> taken;
  for (int x = 10; x + 500 <= 576; x += 20)
    for (int y = 10; y + 400 <= 480; y += 20) taken.push_back({x, y});
  EXPECT_EQ(TNewMediaPlacement::Place(media, taken, page), QPoint(10, 10));
  // A media larger than the page keeps its default place.
  EXPECT_EQ(TNewMediaPlacement::Place(QRect(10, 10, 900, 900), {}, page), QPoint(10, 10));
}

}  // namespace
