/*
 * Composes frames of text pages and checks them pixel by pixel. It checks the height fitted from
 * lines and border, the exact background away from glyphs, and the picture beneath showing through
 * transparent text. It checks blends that match TBlendPicEx::Mix, a filled border, and a grab of
 * the design panel against the composed frame. AllPixels and Count scan rectangles inclusively.
 * NoGlyphs and Glyphs split a text's area into the part left of x + 60, which holds the glyphs,
 * and the part from x + 100, which holds none.
 */
#include <gtest/gtest.h>

#include "TextPageFixture.h"
#include "common/components/drawing/uBlendPicEx.h"
#include "entity/media/text/uMediaFontConvert.h"

using namespace texttest;

namespace {

::testing::AssertionResult AllPixels(const QImage& Frame, const QRect& Rect, QRgb Color) {
  // QRect's right() and bottom() are the last pixels inside, so the <= loops cover the rectangle
  // exactly. The first mismatching pixel is reported.
  for (int y = Rect.top(); y <= Rect.bottom(); ++y)
    for (int x = Rect.left(); x <= Rect.right(); ++x)
      if (Frame.pixel(x, y) != Color)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                             << Frame.pixel(x, y) << ", not " << Color;
  return ::testing::AssertionSuccess();
}

int Count(const QImage& Frame, const QRect& Rect, QRgb Color) {
  int n = 0;
  for (int y = Rect.top(); y <= Rect.bottom(); ++y)
    for (int x = Rect.left(); x <= Rect.right(); ++x) n += Frame.pixel(x, y) == Color;
  return n;
}

QRect MediaRect(const TMediaObject_Text& Text) {
  // The rectangle comes from the model's fields, not from the widget.
  return QRect(Text.Left, Text.Top, Text.Width, Text.Height);
}

// Two 20-pixel characters take the left 50 pixels or so; from 100 on the
// rectangle holds no glyph.
QRect NoGlyphs(const TMediaObject_Text& Text) {
  return QRect(Text.Left + 100, Text.Top, Text.Width - 100, Text.Height);
}

QRect Glyphs(const TMediaObject_Text& Text) {
  return QRect(Text.Left, Text.Top, 60, Text.Height);
}

TEST(TextFrame, TheMediaIsAsTallAsItsLinesAndItsBorder) {
  TTextPage p;
  TMediaObject_Text& text = p.AddText(QRect(40, 30, 200, 5), false, 0);
  const int line = TMediaFontConvert::LineHeight(text.Memo.Font);
  // A stored height of 5 is kept at load and after an unrelated edit. Changing the text refits it.
  EXPECT_EQ(text.Height, 5) << "a text read from a project keeps its stored height";
  text.Left = 60;
  text.RefreshMedia();
  EXPECT_EQ(text.Height, 5) << "and an edit of something else does not refit it";
  text.Text = QStringLiteral("第一行");
  text.RefreshMedia();
  EXPECT_EQ(text.Height, line) << "one line, no border";
  // Item 8 of the bag holds the height.
  EXPECT_EQ(text.MediaData->ItemString(8), QString::number(line)) << "the bag follows";
  text.Memo.Font.Height = -40;
  text.RefreshMedia();
  EXPECT_EQ(text.Height, TMediaFontConvert::LineHeight(text.Memo.Font)) << "a larger font";
  // Set back so that later heights are again multiples of line.
  text.Memo.Font.Height = -20;

  text.FrameBorderStyle = fbsSolid;
  text.FrameBorderWidth = 3;
  text.Text = QStringLiteral("第一行\r\n第二行\n第三行");
  text.RefreshMedia();
  // \r\n and \n each break a line. A 3-pixel border counts at the top and bottom: 3 × line + 6.
  EXPECT_EQ(text.Height, 3 * line + 6);

  // A line too long for the width wraps, each wrap one line more.
  text.FrameBorderStyle = fbsNone;
  text.Text = QString(25, QChar(0x5B57));  // 25 × 20 px in 200 px: three lines
  text.RefreshMedia();
  EXPECT_EQ(text.Height, 3 * line);
}

TEST(TextFrame, OpaqueBackgroundIsExactAwayFromTheGlyphs) {
  TTextPage p;
  TMediaObject_Text& text = p.AddText(QRect(40, 30, 200, 28), false, 0);
  const QImage frame = p.Compose();
  EXPECT_TRUE(AllPixels(frame, NoGlyphs(text), kRed));
  EXPECT_GT(Count(frame, Glyphs(text), kWhite), 20) << "the glyphs are drawn";
  const QRect media = MediaRect(text);
  // Just outside the media, on each side checked, the page background shows.
  EXPECT_EQ(frame.pixel(media.left() - 1, media.top()), kGreen);
  EXPECT_EQ(frame.pixel(media.right() + 1, media.bottom()), kGreen);
  EXPECT_EQ(frame.pixel(media.left(), media.bottom() + 1), kGreen);
}

TEST(TextFrame, TransparentTextShowsTheLayerBeneath) {
  TTextPage p;
  // A red 300×100 picture at the origin lies under the text.
  p.AddPicture(p.PictureFile("red.png", 300, 100, Qt::red), QRect(0, 0, 300, 100), 2);
  TMediaObject_Text& text = p.AddText(QRect(40, 30, 200, 28), true, 0);
  const QImage frame = p.Compose();
  EXPECT_TRUE(AllPixels(frame, NoGlyphs(text), kRed)) << "the picture beneath, not a background";
  EXPECT_GT(Count(frame, Glyphs(text), kWhite), 20);
}

TEST(TextFrame, BlendMixesExactlyWithWhatLiesBeneath) {
  for (int blend : {1, 3, 5, 7, 10}) {
    TTextPage p;
    TMediaObject_Text& opaque = p.AddText(QRect(20, 20, 200, 28), false, blend);
    TMediaObject_Text& transparent = p.AddText(QRect(20, 120, 200, 28), true, blend);
    const QImage frame = p.Compose();
    // q is the percent. For blend 3, q = 30: the opaque background becomes Mix(255, 0, 30) = 178
    // red and Mix(0, 255, 30) = 76 green. A transparent text's empty area stays green, and its
    // glyphs are mixed so none stay pure white.
    const int q = blend * 10;
    const QRgb mixed = qRgb(TBlendPicEx::Mix(255, 0, q), TBlendPicEx::Mix(0, 255, q), 0);
    EXPECT_TRUE(AllPixels(frame, NoGlyphs(opaque), mixed)) << "blend " << blend;
    EXPECT_GT(Count(frame, Glyphs(opaque), kWhite), 20) << "an opaque text stays solid";
    EXPECT_TRUE(AllPixels(frame, NoGlyphs(transparent), kGreen)) << "blend " << blend;
    if (blend == 10)
      EXPECT_TRUE(AllPixels(frame, MediaRect(transparent), kGreen)) << "invisible at 10";
    else
      EXPECT_EQ(Count(frame, Glyphs(transparent), kWhite), 0) << "the glyphs are mixed";
  }
}

TEST(TextFrame, BorderIsDrawnAroundTheText) {
  TTextPage p;
  TMediaObject_Text& text = p.AddText(QRect(40, 30, 200, 28), false, 0);
  text.FrameBorderStyle = fbsFill;
  text.FrameBorderWidth = 4;
  text.FrameBorderColor = 0xFF0000;  // blue
  text.RefreshMedia();
  const QImage frame = p.Compose();
  const QRect media = MediaRect(text);
  // The 4-pixel top border is blue. The inner strip runs from x + 104 to x + 195, clear of the
  // glyphs and of the 4-pixel right border (200 − 4 = 196), and must be red.
  EXPECT_TRUE(
      AllPixels(frame, QRect(media.left(), media.top(), media.width(), 4), qRgb(0, 0, 255)));
  EXPECT_TRUE(
      AllPixels(frame, QRect(media.left() + 104, media.top() + 4, 92, media.height() - 8), kRed));
}

// The design panel shows what the frames will show: Qt composes the text
// control over the page as the frame composer does. Pixel for pixel, except
// where Qt's opacity rounds (1 step) and at the glyph edges of a blended
// transparent text, which Qt draws without the contrast of solid glyphs:
// there the amount of ink must still agree.
TEST(TextDesign, DesignPanelMatchesTheFrame) {
  // A tolerance of 0 means exact and 1 allows opacity rounding. 255 lifts the pixel check, so only
  // the ink check below applies.
  const struct {
    bool transparent;
    int blend;
    int tolerance;
  } cases[] = {{false, 0, 0}, {true, 0, 0},   {false, 10, 0}, {true, 10, 0},
               {false, 5, 1}, {true, 4, 255}, {true, 7, 255}};
  for (const auto& c : cases) {
    TTextPage p(true);
    TMediaObject_Text& text = p.AddText(QRect(30, 40, 220, 28), c.transparent, c.blend);
    text.FrameBorderStyle = fbsSolid;
    text.FrameBorderWidth = 2;
    text.RefreshMedia();
    const QImage shot = p.Grab();
    const QImage frame = p.Compose();
    // The comparison reaches 3 pixels beyond the media on every side, covering the 2-pixel border
    // and its surroundings.
    const QRect media = MediaRect(text).adjusted(-3, -3, 3, 3);
    int worst = 0;
    QPoint where;
    // The content lies inside the 2-pixel border.
    const QRect content = MediaRect(text).adjusted(2, 2, -2, -2);
    long inkShot = 0, inkFrame = 0;
    for (int y = media.top(); y <= media.bottom(); ++y)
      for (int x = media.left(); x <= media.right(); ++x) {
        const QRgb a = shot.pixel(x, y), b = frame.pixel(x, y);
        if (content.contains(x, y)) {
          inkShot += qRed(a) + qBlue(a);  // white glyphs on green: red and blue are ink
          inkFrame += qRed(b) + qBlue(b);
        }
        // d is the largest difference of any one channel.
        const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b))});
        if (d > worst) {
          worst = d;
          where = QPoint(x, y);
        }
      }
    EXPECT_LE(worst, c.tolerance) << "transparent " << c.transparent << " blend " << c.blend
                                  << " at " << where.x() << "," << where.y();
    // For a blended transparent text, the glyph-free content must be green in both images, and the
    // ink totals must agree within 25%.
    if (c.transparent && c.blend > 0 && c.blend < 10) {
      const QRect noGlyphs = NoGlyphs(text).intersected(content);
      EXPECT_TRUE(AllPixels(shot, noGlyphs, kGreen));
      EXPECT_TRUE(AllPixels(frame, noGlyphs, kGreen));
      EXPECT_NEAR(double(inkShot) / inkFrame, 1.0, 0.25) << "blend " << c.blend;
    }
  }
}

}  // namespace
