/*
 * Composes pages of real pictures on a whiteboard and checks the resulting pixels. The tests cover
 * colour fill and fallback for the background, the three size models, own-size remembering, colour
 * keys, blending, loader error texts and broken picture files. The last test checks that a shown
 * design panel and the composed frame agree. Each case builds a fresh TPicturePage, so no state
 * carries over between cases.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "PagePictureFixture.h"
#include "common/components/drawing/uDrawGraphEx.h"
#include "views/hqimage/uTsHQImage.h"

using namespace visualtest;

namespace {

// Green is the middle byte in both RGB and BGR order, so 0x00FF00 means the same colour as kGreen.
constexpr std::int32_t kGreenBgr = 0x00FF00;
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// Every pixel of Frame inside Rect has Color; the first one that has not is
// reported.
::testing::AssertionResult AllPixels(const QImage& Frame, const QRect& Rect, QRgb Color) {
  // Rect's right and bottom are inclusive, so a 100x50 rect checks exactly 5000 pixels.
  for (int y = Rect.top(); y <= Rect.bottom(); ++y)
    for (int x = Rect.left(); x <= Rect.right(); ++x)
      if (Frame.pixel(x, y) != Color)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                             << Frame.pixel(x, y) << ", not " << Color;
  return ::testing::AssertionSuccess();
}

TEST(WhiteBoardFrame, ColourFillsEveryUncoveredPixel) {
  TPicturePage p;
  p.SetBoardColor(kGreenBgr);
  // Size model 2 with a picture exactly the size of its rect, so red covers the whole rect.
  p.AddPicture(p.PictureFile("red.png", 100, 50, Qt::red), QRect(40, 30, 100, 50), 2);
  const QImage frame = p.Compose();
  ASSERT_FALSE(frame.isNull());
  EXPECT_TRUE(AllPixels(frame, QRect(40, 30, 100, 50), kRed));
  int uncovered = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      if (QRect(40, 30, 100, 50).contains(x, y)) continue;
      ASSERT_EQ(frame.pixel(x, y), kGreen) << x << "," << y;
      ++uncovered;
    }
  // 400 * 300 - 100 * 50 = 115000 pixels must all be green.
  EXPECT_EQ(uncovered, 400 * 300 - 100 * 50);
}

TEST(WhiteBoardFrame, MissingBackgroundPictureFallsBackToTheColour) {
  TPicturePage p;
  // The path is inside Dir, but no file is ever written there.
  p.Board().BackGroundPICPath = p.Dir.filePath("none.png");
  p.SetBoardColor(kGreenBgr);
  EXPECT_TRUE(AllPixels(p.Compose(), QRect(0, 0, 400, 300), kGreen));

  p.Board().BackGroundPICPath = p.PictureFile("bg.png", 40, 30, Qt::red);
  p.Board().RefreshMedia();
  // A 40x30 picture covering all 400x300 pixels shows it was stretched to the page.
  EXPECT_TRUE(AllPixels(p.Compose(), QRect(0, 0, 400, 300), kRed)) << "stretched over the page";
}

// Size models as these cases use them: 0 stretches to the rect, 1 resizes the item to the picture,
// 2 draws it unscaled with white filling the rest.
TEST(PictureFrame, SizeModelsPlaceThePictureInTheContent) {
  const struct {
    const char* name;
    int sizeModel;
    QRect rect;
    QRect red;    // where the picture's pixels land
    QRect white;  // content left over (unscaled display)
  } cases[] = {
      {"stretch 1:1", 0, QRect(10, 20, 60, 40), QRect(10, 20, 60, 40), QRect()},
      {"own size", 1, QRect(10, 20, 200, 200), QRect(10, 20, 60, 40), QRect()},
      {"unscaled", 2, QRect(10, 20, 100, 80), QRect(10, 20, 60, 40), QRect(70, 20, 40, 80)},
      {"stretched", 0, QRect(10, 20, 120, 80), QRect(10, 20, 120, 80), QRect()},
  };
  for (const auto& c : cases) {
    TPicturePage p;
    p.SetBoardColor(kGreenBgr);
    TMediaObject_PIC& pic =
        p.AddPicture(p.PictureFile("p.png", 60, 40, Qt::red), c.rect, c.sizeModel);
    const QImage frame = p.Compose();
    EXPECT_TRUE(AllPixels(frame, c.red, kRed)) << c.name;
    if (!c.white.isNull()) EXPECT_TRUE(AllPixels(frame, c.white, kWhite)) << c.name;
    // Checks the first pixel past the content. For "unscaled", red ends at x = 69 and the white
    // strip is 40 wide, so x = 69 + 1 + 40 = 110 must be whiteboard green.
    EXPECT_EQ(
        frame.pixel(c.red.right() + 1 + (c.white.isNull() ? 0 : c.white.width()), c.red.top()),
        kGreen)
        << c.name;
    // With no border, own size makes the item exactly the 60x40 picture.
    if (c.sizeModel == 1) {
      EXPECT_EQ(pic.Width, 60);
      EXPECT_EQ(pic.Height, 40);
    }
  }
}

TEST(PictureFrame, OwnSizeRemembersAndRestoresTheEarlierSize) {
  TPicturePage p;
  TMediaObject_PIC& pic =
      p.AddPicture(p.PictureFile("p.png", 60, 40, Qt::red), QRect(0, 0, 150, 120), 0, fbsSolid, 2);
  pic.SizeModel = 1;
  pic.RefreshMedia();
  EXPECT_EQ(QSize(pic.Width, pic.Height), QSize(64, 44)) << "picture plus twice the border";
  // Switching back to stretch must restore the 150x120 that was set before own size.
  pic.SizeModel = 0;
  pic.RefreshMedia();
  EXPECT_EQ(QSize(pic.Width, pic.Height), QSize(150, 120));
}

TEST(PictureFrame, ColourKeyShowsTheLayerBeneath) {
  TPicturePage p;
  p.SetBoardColor(kGreenBgr);
  // White on the left (the key, from the top-left pixel), red on the right.
  TMediaObject_PIC& pic =
      p.AddPicture(p.PictureFile("k.png", 80, 40, Qt::white, Qt::red), QRect(100, 100, 80, 40), 2);
  pic.IsTransparent = true;
  pic.RefreshMedia();
  const QImage frame = p.Compose();
  // The left half, x from 100 to 139, is white, which is the key.
  EXPECT_TRUE(AllPixels(frame, QRect(100, 100, 40, 40), kGreen)) << "key shows the whiteboard";
  EXPECT_TRUE(AllPixels(frame, QRect(140, 100, 40, 40), kRed));
}

TEST(PictureFrame, BlendTableFromPictureToBackground) {
  // Red (255, 0, 0) over green (0, 255, 0).
  for (int blend : {0, 3, 5, 10}) {
    TPicturePage p;
    p.SetBoardColor(kGreenBgr);
    TMediaObject_PIC& pic =
        p.AddPicture(p.PictureFile("b.png", 20, 20, Qt::red), QRect(10, 10, 20, 20), 2);
    pic.BlendVal = blend;
    pic.RefreshMedia();
    const QRgb got = p.Compose().pixel(15, 15);
    // For blend 3: red 255 * 7 / 10 = 178 and green 255 * 3 / 10 = 76, allowing 1 for rounding.
    EXPECT_NEAR(qRed(got), 255 * (10 - blend) / 10, 1) << "blend " << blend;
    EXPECT_NEAR(qGreen(got), 255 * blend / 10, 1) << "blend " << blend;
  }
}

// The loader says why a picture cannot be shown, with the path on one line;
// a pipe or a device is never opened (a pipe would block the window).
TEST(PictureFrame, LoaderSaysWhyAPictureCannotBeShown) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath("pipe.png");
  // mkfifo creates a named pipe; a test that opened it would block waiting for a writer.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  // The name holds a real newline; the expected error shows it as a backslash and n, so the
  // message stays on one line.
  const QString missing = dir.filePath("line\nbreak.png");
  const struct {
    QString path;
    QString error;
  } rows[] = {
      {pipe, QStringLiteral("图片文件不是普通文件: ") + pipe},
      {dir.path(), QStringLiteral("图片文件不是普通文件: ") + dir.path()},
      {QStringLiteral("/dev/zero"), QStringLiteral("图片文件不是普通文件: /dev/zero")},
      {missing, QStringLiteral("图片文件不存在: ") + dir.filePath("line\\nbreak.png")},
  };
  for (const auto& row : rows) {
    const TDrawGraphEx::TPicture loaded = TDrawGraphEx::LoadFromFile(row.path);
    EXPECT_TRUE(loaded.Image.isNull());
    EXPECT_EQ(loaded.Error, row.error);
  }
}

TEST(PictureFrame, MissingOrUndecodablePictureDrawsOnlyTheBorder) {
  TPicturePage p;
  p.SetBoardColor(kGreenBgr);
  QFile junk(p.Dir.filePath("junk.png"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("this is no picture");
  junk.close();
  // Three ways a picture can fail: no file, content that is not a picture, and a directory.
  const QString cases[] = {p.Dir.filePath("missing.png"), junk.fileName(), p.Dir.path()};
  for (const QString& path : cases) {
    TPicturePage q;
    q.SetBoardColor(kGreenBgr);
    TMediaObject_PIC& pic = q.AddPicture(path, QRect(10, 10, 50, 50), 0, fbsFill, 3);
    auto* face = static_cast<TDesignedMedia_PIC*>(pic.DesignedMedia.get());
    EXPECT_TRUE(face->Picture().isNull()) << qPrintable(path);
    EXPECT_FALSE(face->LastLoadError().isEmpty()) << qPrintable(path);
    const QImage frame = q.Compose();
    // Border style fill with width 3 still paints the corner pixel, in the colour expected as
    // blue.
    EXPECT_EQ(frame.pixel(10, 10), qRgb(0, 0, 255)) << "the border is drawn";
    // The item spans 10 to 59, so inside the 3-pixel border the content runs 13 to 56: 44 pixels,
    // all whiteboard green.
    EXPECT_TRUE(AllPixels(frame, QRect(13, 13, 44, 44), kGreen)) << qPrintable(path);
  }
}

TEST(PictureDesign, KeyedAndBlendedPicturesShowThePageBeneath) {
  TPicturePage p(true);
  p.SetBoardColor(kGreenBgr);
  // The container is shown so that grab below paints real widgets.
  p.Container->show();
  TMediaObject_PIC& keyed =
      p.AddPicture(p.PictureFile("k.png", 80, 40, Qt::white, Qt::red), QRect(20, 20, 80, 40), 2);
  keyed.IsTransparent = true;
  keyed.RefreshMedia();
  TMediaObject_PIC& blended =
      p.AddPicture(p.PictureFile("b.png", 40, 40, Qt::red), QRect(200, 20, 40, 40), 2);
  blended.BlendVal = 10;
  blended.RefreshMedia();
  // Converted to RGB32 so pixels compare directly with the qRgb constants.
  const QImage shot = p.Container->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shot.pixel(30, 40), kGreen) << "the key colour is see-through";
  EXPECT_EQ(shot.pixel(80, 40), kRed);
  EXPECT_EQ(shot.pixel(220, 40), kGreen) << "BlendVal 10 shows only what lies beneath";
  // The design panel and the frame agree.
  const QImage frame = p.Compose();
  EXPECT_EQ(frame.pixel(30, 40), kGreen);
  EXPECT_EQ(frame.pixel(80, 40), kRed);
  EXPECT_EQ(frame.pixel(220, 40), kGreen);
}

}  // namespace
