/*
 * Tests TImageBackMixing colour keying. A source pixel whose every channel lies within the
 * tolerance of the key leaves the background pixel in place, and any other pixel is copied. Images
 * that differ in size or in bytes per pixel are refused and leave the destination as it was. With
 * a system colour as key, the key is looked up and the destination's fourth byte stays as it was.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "common/components/imagebackmixing/uImageBackMixing.h"

namespace {

// The format defaults to 4-byte RGB32, so every image in a test shares one layout unless a format
// is given.
QImage filled(int W, int H, QRgb Color, QImage::Format Format = QImage::Format_RGB32) {
  QImage image(W, H, Format);
  image.fill(Color);
  return image;
}

TEST(ColourKey, ChannelsWithinTheToleranceKeepTheBackground) {
  const QRgb key = qRgb(10, 100, 200);
  // Tolerance applies per channel and is inclusive. With tolerance 3, (13, 97, 203) is 3 off on
  // each channel and keeps the background, while red 14 is 4 off and is copied.
  const struct {
    const char* name;
    QRgb source;
    int tolerance;
    bool copied;
  } cases[] = {
      {"exact key, tolerance 0", key, 0, false},
      {"one off, tolerance 0", qRgb(11, 100, 200), 0, true},
      {"each channel at tolerance", qRgb(13, 97, 203), 3, false},
      {"red tolerance + 1", qRgb(14, 100, 200), 3, true},
      {"green tolerance + 1", qRgb(10, 96, 200), 3, true},
      {"blue tolerance + 1", qRgb(10, 100, 204), 3, true},
  };
  for (const auto& c : cases) {
    // Only pixel (2, 1) differs from the key; every other pixel matches it exactly.
    QImage source = filled(4, 3, key);
    source.setPixel(2, 1, c.source);
    const QImage background = filled(4, 3, qRgb(1, 2, 3));
    TImageBackMixing mixer;
    // Read as 0x00BBGGRR, 0xC8640A is blue 200, green 100, red 10, which is the same colour as
    // key.
    ASSERT_TRUE(mixer.MixImage(source, background, 0xC8640A, c.tolerance)) << c.name;
    EXPECT_EQ(mixer.FDestImage.pixel(2, 1), c.copied ? c.source : qRgb(1, 2, 3)) << c.name;
    // Pixel (0, 0) equals the key exactly, so it shows the background in every case.
    EXPECT_EQ(mixer.FDestImage.pixel(0, 0), qRgb(1, 2, 3)) << c.name;
  }
}

TEST(ColourKey, MismatchedImagesAreRefusedAndChangeNothing) {
  TImageBackMixing mixer;
  ASSERT_TRUE(mixer.MixImage(filled(2, 2, qRgb(9, 9, 9)), filled(2, 2, qRgb(1, 1, 1)), 0, 0));
  const QImage before = mixer.FDestImage;
  // A width of 3 against 2 makes MixImage return false, and FDestImage keeps the result of the
  // earlier call.
  EXPECT_FALSE(mixer.MixImage(filled(3, 2, qRgb(9, 9, 9)), filled(2, 2, qRgb(5, 5, 5)), 0, 0));
  EXPECT_EQ(mixer.FDestImage, before);

  // Different bytes per pixel: the core refuses rather than reading out of step.
  QImage source = filled(2, 2, qRgb(9, 9, 9));
  // BGR888 stores 3 bytes per pixel against RGB32's 4, so the two images step through memory
  // differently.
  QImage dest24 = filled(2, 2, qRgb(1, 1, 1), QImage::Format_BGR888);
  TImageBackMixingBasic basic;
  basic.SourceImage = &source;
  basic.DestImage = &dest24;
  EXPECT_FALSE(basic.DoMixImage());
  EXPECT_EQ(dest24.pixel(0, 0), qRgb(1, 1, 1));
}

TEST(ColourKey, SystemColourKeyIsResolvedAndFourthByteNeverCopied) {
  // 0xFF000005: the window colour, white on a default desktop.
  QImage source = filled(2, 1, qRgb(255, 255, 255), QImage::Format_ARGB32);
  source.setPixel(1, 0, qRgba(50, 60, 70, 0x80));
  QImage dest = filled(2, 1, qRgba(1, 2, 3, 0xFF), QImage::Format_ARGB32);
  TImageBackMixingBasic basic;
  basic.SourceImage = &source;
  basic.DestImage = &dest;
  // The high byte 0xFF marks the value as a system colour rather than a plain 0x00BBGGRR one.
  basic.SourceImage_BackColor = static_cast<std::int32_t>(0xFF000005u);
  ASSERT_TRUE(basic.DoMixImage());
  EXPECT_EQ(dest.pixel(0, 0), qRgba(1, 2, 3, 0xFF)) << "white is the key";
  EXPECT_EQ(dest.pixel(1, 0), qRgba(50, 60, 70, 0xFF)) << "colour copied, alpha kept";
}

}  // namespace
