#include <gtest/gtest.h>

#include <QImage>

#include "entity/designed/uFrameBorder.h"

namespace {

constexpr std::int32_t kBlue = 0xFF0000;  // 0x00BBGGRR

TFrameBorder border(TFrameBorderStyle Style, int Width) {
  TFrameBorder b;
  b.FrameBorderStyle = Style;
  b.FrameBorderWidth = Width;
  b.FrameBorderColor = kBlue;
  return b;
}

// Walks in from the left edge along the middle row: how many pixels of the
// border colour come first, then how many black (unpainted) ones before the
// content, which the painted bitmap leaves black too.
TEST(FrameBorder, EachStyleAndWidthPaintsItsRing) {
  const struct {
    const char* name;
    TFrameBorderStyle style;
    int width;
    int painted;      // outer pixels in the border colour
    int seeThrough;   // then pixels of the see-through ring
    int contentLeft;  // where the content starts
  } cases[] = {
      {"none", fbsNone, 5, 0, 0, 0},     {"solid 1", fbsSolid, 1, 1, 0, 1},
      {"solid 2", fbsSolid, 2, 2, 0, 2}, {"solid 3", fbsSolid, 3, 3, 0, 3},
      {"solid 5", fbsSolid, 5, 3, 2, 5}, {"fill 4", fbsFill, 4, 4, 0, 4},
      {"fill 0", fbsFill, 0, 0, 0, 0},
  };
  const QRect frame(0, 0, 40, 30);
  for (const auto& c : cases) {
    const TFrameBorder b = border(c.style, c.width);
    EXPECT_EQ(b.GetMediaConRect(frame).left(), c.contentLeft) << c.name;
    EXPECT_EQ(b.GetMediaConRect(frame).width(), 40 - 2 * c.contentLeft) << c.name;
    const QImage bmp = b.PaintBorderBmp(frame.size());
    if (c.painted == 0) {
      EXPECT_TRUE(bmp.isNull()) << c.name;
      continue;
    }
    ASSERT_FALSE(bmp.isNull()) << c.name;
    for (int x = 0; x < c.contentLeft; ++x) {
      const QRgb expected = x < c.painted ? qRgb(0, 0, 255) : qRgb(0, 0, 0);
      EXPECT_EQ(bmp.pixel(x, 15), expected) << c.name << " x=" << x;
      EXPECT_EQ(bmp.pixel(39 - x, 15), expected) << c.name << " right x=" << x;
      EXPECT_EQ(bmp.pixel(20, x), expected) << c.name << " top y=" << x;
    }
    // The see-through ring is left out of what the media covers.
    const QRegion transparent = b.GetBorderTransparentRgn(frame);
    EXPECT_EQ(transparent.contains(QPoint(c.painted, 15)), c.seeThrough > 0) << c.name;
    EXPECT_FALSE(b.GetPaintedBorderRgn(frame).contains(b.GetMediaConRect(frame).center()))
        << c.name;
  }
}

TEST(FrameBorder, WidthIsLimitedToThePanelAndTextureNeedsAPicture) {
  TFrameBorder wide = border(fbsFill, 50);
  EXPECT_EQ(wide.GetBorderWidth(20), 20);
  EXPECT_TRUE(wide.GetMediaConRect(QRect(0, 0, 20, 20)).isEmpty());

  TFrameBorder texture = border(fbsTexture, 4);
  texture.SetFrameBorderTexturePic(QStringLiteral("/nonexistent/texture.png"));
  EXPECT_TRUE(texture.TextureImage().isNull());
  EXPECT_TRUE(texture.PaintBorderBmp(QSize(20, 20)).isNull()) << "a missing texture paints nothing";
}

}  // namespace
