/*
 * Checks how a text snapshot draws itself into a video frame, and the conversions that drawing
 * relies on. Each render test fills a 160×90 frame with kBeneath and builds a snapshot whose
 * glyphs stay in the left 50 pixels of a 100×40 media rectangle at (20,10). It then renders the
 * snapshot and compares pixels against the exact background colour, the untouched surroundings, a
 * computed blend, or a whole frame drawn straight with DrawText. Further tests cover the blend
 * helper, how stored font names and heights map to QFont, and how BGR colour values map to QColor.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <functional>

#include "common/components/drawing/uBlendPicEx.h"
#include "common/components/drawing/uColorRef.h"
#include "common/components/drawing/uFontSubstitutes.h"
#include "entity/media/text/uMediaFont.h"
#include "entity/media/text/uMediaFontConvert.h"
#include "entity/media/text/uVideoFrameMedia_Text.h"

namespace {

constexpr QRgb kBeneath = 0xFF204060;  // what the frame holds before the text
constexpr std::int32_t kRedBgr = 0x0000FF;
constexpr std::int32_t kWhiteBgr = 0xFFFFFF;

// Returns a fresh frame on each call, so a render and its reference start from the same pixels.
// Comparing a result with Frame() proves nothing was drawn.
QImage Frame() {
  QImage frame(160, 90, QImage::Format_RGB32);
  frame.fill(kBeneath);
  return frame;
}

// A text snapshot at (20,10) 100×40 whose text sits in the left half only:
// the right half holds no glyph.
std::unique_ptr<TVideoFrameMedia_Text> Snapshot(bool Transparent, int BlendVal) {
  auto s = std::make_unique<TVideoFrameMedia_Text>();
  s->MediaRect = QRect(20, 10, 100, 40);
  s->MediaRgn = QRegion(s->MediaRect);
  // TextRect is relative to MediaRect, so the text lands at x 20 to 69 in the frame and x 70 to
  // 119 holds no glyph.
  s->TextRect = QRect(0, 0, 50, 40);
  TMediaFont font;
  font.Height = -20;
  // A negative stored height asks for 20-pixel characters, as StoredHeightsBecomePixelSizes
  // checks.
  s->Font = TMediaFontConvert::ToQFont(font);
  s->FontColor = kWhiteBgr;
  s->Text = QStringLiteral("字字字字字");
  // Stored colours keep red in the low byte, so this background is red and FontColor is white.
  s->Color = kRedBgr;
  s->Transparent = Transparent;
  s->BlendVal = BlendVal;
  return s;
}

// Gives the expected channel for BlendVal b on a 0 to 10 scale: the front keeps 100 − 10b percent
// and what lies behind gets 10b percent, with integer division. For example, b = 3 with a front of
// 255 over a behind of 0 gives 255·70/100 = 178.
int Mix(int front, int behind, int b) {
  return (front * (100 - 10 * b) + behind * 10 * b) / 100;
}

// Counts matches over rect including its right and bottom edges, so a full match equals width ×
// height.
int CountPixels(const QImage& image, const QRect& rect, QRgb colour) {
  int n = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) n += image.pixel(x, y) == colour;
  return n;
}

TEST(TextRender, OpaqueTextFillsItsRectangleWithTheExactBackgroundColour) {
  QImage frame = Frame();
  Snapshot(false, 0)->Render(frame);
  // Away from the glyphs the background is exactly red; outside the media the
  // frame is untouched.
  const QRect noGlyphs(75, 10, 45, 40);
  // The rectangle (75,10,45,40) spans x 75 to 119: past the glyphs, which end at 69, and still
  // inside the media, which ends at 119.
  EXPECT_EQ(CountPixels(frame, noGlyphs, 0xFFFF0000), noGlyphs.width() * noGlyphs.height());
  // These points lie just left of, right of and below the media rectangle, whose edges are x 20, x
  // 119 and y 49.
  EXPECT_EQ(frame.pixel(19, 30), kBeneath);
  EXPECT_EQ(frame.pixel(120, 30), kBeneath);
  EXPECT_EQ(frame.pixel(60, 50), kBeneath);
  // The text was drawn: white pixels inside the text rectangle.
  EXPECT_GT(CountPixels(frame, QRect(20, 10, 50, 40), 0xFFFFFFFF), 20);
}

// The frame an opaque text must give, drawn straight onto it: the
// rectangle in the background colour, the text on top.
QImage DrawnStraight(const TVideoFrameMedia_Text& S) {
  QImage frame = Frame();
  {
    QPainter painter(&frame);
    // Only the part of the media rectangle inside the frame is filled, which the steps that move
    // the text partly outside need.
    painter.fillRect(S.MediaRect.intersected(frame.rect()), TColorRef::ToQColor(S.Color));
  }
  // DrawText takes the text rectangle in frame coordinates, so TextRect is shifted by the media's
  // top-left corner.
  TVideoFrameMedia_Text::DrawText(frame, S.TextRect.translated(S.MediaRect.topLeft()), S.Text,
                                  S.Font, S.FontColor);
  return frame;
}

// One snapshot serves frame after frame; whatever changes between two of
// them shows in the next frame exactly as if the text were drawn anew.
TEST(TextRender, AReusedOpaqueSnapshotDrawsEveryChangeExactly) {
  // One snapshot object is kept across all steps, so any state it carries from one Render to the
  // next must follow each change. Every step is compared with a reference drawn from scratch.
  auto s = Snapshot(false, 0);
  const struct {
    const char* Change;
    std::function<void(TVideoFrameMedia_Text&)> Apply;
  } steps[] = {
      {"first frame", [](TVideoFrameMedia_Text&) {}},
      {"unchanged", [](TVideoFrameMedia_Text&) {}},
      {"text", [](TVideoFrameMedia_Text& t) { t.Text = QStringLiteral("文字 2"); }},
      {"font colour", [](TVideoFrameMedia_Text& t) { t.FontColor = 0x00FF00; }},
      {"background", [](TVideoFrameMedia_Text& t) { t.Color = 0x404040; }},
      {"font", [](TVideoFrameMedia_Text& t) { t.Font.setPixelSize(12); }},
      {"text rectangle", [](TVideoFrameMedia_Text& t) { t.TextRect = QRect(10, 5, 80, 30); }},
      {"moved", [](TVideoFrameMedia_Text& t) { t.MediaRect.translate(7, 3); }},
      {"resized", [](TVideoFrameMedia_Text& t) { t.MediaRect.setSize(QSize(90, 45)); }},
      {"partly outside the frame",
       [](TVideoFrameMedia_Text& t) { t.MediaRect.moveTo(QPoint(100, 70)); }},
      {"text reaching out of the rectangle",
       [](TVideoFrameMedia_Text& t) { t.TextRect = QRect(0, 0, 140, 40); }},
  };
  for (const auto& step : steps) {
    // Names the step in any failure message from this pass.
    SCOPED_TRACE(step.Change);
    step.Apply(*s);
    QImage frame = Frame();
    s->Render(frame);
    EXPECT_EQ(frame, DrawnStraight(*s));
  }
}

TEST(TextRender, TransparentTextLeavesWhatLiesBeneathAroundItsGlyphs) {
  QImage frame = Frame();
  Snapshot(true, 0)->Render(frame);
  const QRect noGlyphs(75, 10, 45, 40);
  // With a transparent background, every glyph-free pixel keeps what lay beneath.
  EXPECT_EQ(CountPixels(frame, noGlyphs, kBeneath), noGlyphs.width() * noGlyphs.height());
  EXPECT_GT(CountPixels(frame, QRect(20, 10, 50, 40), 0xFFFFFFFF), 20);
}

TEST(TextRender, BlendMixesTheBackgroundButKeepsAnOpaqueTextSolid) {
  for (int b : {3, 10}) {
    QImage frame = Frame();
    Snapshot(false, b)->Render(frame);
    const QRgb expected =
        qRgb(Mix(255, qRed(kBeneath), b), Mix(0, qGreen(kBeneath), b), Mix(0, qBlue(kBeneath), b));
    EXPECT_EQ(frame.pixel(100, 30), expected) << "BlendVal " << b;
    EXPECT_GT(CountPixels(frame, QRect(20, 10, 50, 40), 0xFFFFFFFF), 20) << "BlendVal " << b;
  }
}

TEST(TextRender, TransparentTextAtFullBlendIsInvisible) {
  QImage frame = Frame();
  // BlendVal 10 gives the front a weight of 100 − 100 = 0, and a transparent text draws no
  // background, so the frame must equal a fresh one.
  Snapshot(true, 10)->Render(frame);
  EXPECT_EQ(frame, Frame());
}

TEST(TextRender, SnapshotOutsideTheFrameDrawsNothingAndDoesNotFail) {
  QImage frame = Frame();
  auto s = Snapshot(false, 5);
  // The rectangle lies wholly outside the 160×90 frame and the region is empty, so nothing may be
  // drawn.
  s->MediaRect = QRect(500, 500, 100, 40);
  s->MediaRgn = QRegion();
  s->Render(frame);
  EXPECT_EQ(frame, Frame());
  QImage none;
  // Rendering into a null image must return without drawing and leave the image null.
  s->Render(none);
  EXPECT_TRUE(none.isNull());
}

TEST(TextRender, BlendOfImagesOfDifferentSizesGivesNothing) {
  QImage a(4, 4, QImage::Format_RGB32), b(5, 4, QImage::Format_RGB32);
  // Blending images of mismatched sizes yields a null image rather than a partial mix.
  EXPECT_TRUE(TBlendPicEx::Blend(a, b, 5).isNull());
}

TEST(TextFont, ChineseFaceNamesResolveToAnInstalledCjkFont) {
  // Substitutes are installed first so that the stored Chinese face names can resolve to an
  // installed CJK family.
  InstallChineseFontSubstitutes();
  for (const char* face : {"黑体", "宋体", "楷体"}) {
    TMediaFont stored;
    stored.Name = QString::fromUtf8(face);
    const QFont font = TMediaFontConvert::ToQFont(stored);
    const QString family = QFontInfo(font).family();
    EXPECT_TRUE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).contains(family))
        << face << " -> " << family.toStdString();
    // Besides the family, the resolved font must hold a glyph for a CJK character.
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x6587))) << face;
  }
}

TEST(TextFont, StoredHeightsBecomePixelSizes) {
  TMediaFont stored;
  stored.Height = -22;  // the character height in pixels
  EXPECT_EQ(TMediaFontConvert::ToQFont(stored).pixelSize(), 22);
  // A positive height is the whole cell, so the pixel size comes out smaller while the line height
  // stays within 2 pixels of 30.
  stored.Height = 30;  // the cell height: the characters are smaller
  const QFont cell = TMediaFontConvert::ToQFont(stored);
  EXPECT_LT(cell.pixelSize(), 30);
  EXPECT_NEAR(QFontMetrics(cell).height(), 30, 2);
  stored.Height = -2147483647;  // a damaged file cannot ask for a giant font
  EXPECT_LE(TMediaFontConvert::ToQFont(stored).pixelSize(), 2048);

  QFont chosen(QStringLiteral("Noto Sans CJK SC"));
  chosen.setPixelSize(18);
  chosen.setItalic(true);
  // AssignQFont goes the other way: the pixel size comes back as a negative height, italic as
  // fsItalic, and the family as the name.
  TMediaFontConvert::AssignQFont(stored, chosen);
  EXPECT_EQ(stored.Height, -18);
  EXPECT_EQ(stored.Style, TMediaFont::fsItalic);
  EXPECT_EQ(stored.Name, QStringLiteral("Noto Sans CJK SC"));
}

TEST(ColorRef, SystemAndPlainColoursMapToRgb) {
  // Stored colours put red in the low byte, so 0x0000FF is red and 0xFF0000 is blue; FromQColor
  // packs (1,2,3) back as 0x030201.
  EXPECT_EQ(TColorRef::ToQColor(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(TColorRef::ToQColor(0xFF0000), QColor(0, 0, 255));
  // A value with the top byte set is not read as BGR; this one maps to white, as a system colour.
  EXPECT_EQ(TColorRef::ToQColor(std::int32_t(0xFF000005)), QColor(255, 255, 255));
  EXPECT_EQ(TColorRef::FromQColor(QColor(1, 2, 3)), 0x030201);
}

}  // namespace
