/*
 * Checks TBlendPicEx's integer mixing one channel at a time through Mix, and over whole images
 * through Blend_100 (percent), Blend (tenths, clamped) and BlendPic (into a target). Percent is
 * the share of the second image, the background. Mismatched or null images make BlendPic return
 * false, make Blend return a null image, and leave the target unchanged.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "common/components/drawing/uBlendPicEx.h"

namespace {

// Fills an RGB32 image with one colour.
QImage Filled(QSize Size, QRgb Colour) {
  QImage image(Size, QImage::Format_RGB32);
  image.fill(Colour);
  return image;
}

// One channel through the whole routine: a 1×1 picture of grey a over b.
int BlendedChannel(int a, int b, int Percent) {
  // The grey pixel has equal channels, so reading red alone is enough.
  const QImage out =
      TBlendPicEx::Blend_100(Filled({1, 1}, qRgb(a, a, a)), Filled({1, 1}, qRgb(b, b, b)), Percent);
  return qRed(out.pixel(0, 0));
}

TEST(BlendPicEx, ExactIntegerMixPerChannel) {
  // The expected values follow (a × (100 − p) + b × p) / 100, truncated. For example, {10, 20, 10}
  // gives (900 + 200) / 100 = 11.
  const struct {
    int a, b, p, expected;
  } cases[] = {
      {200, 100, 0, 200},                       // the media alone
      {200, 100, 100, 100},                     // the background alone
      {200, 100, 50, 150},  {255, 0, 30, 178},  // 255 × 70 / 100 = 178.5, truncated
      {0, 255, 30, 76},                         // 255 × 30 / 100 = 76.5, truncated
      {1, 0, 50, 0},        {0, 1, 50, 0},     {1, 2, 50, 1},        {254, 255, 90, 254},
      {10, 20, 10, 11},     {37, 37, 70, 37},  {255, 255, 100, 255},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TBlendPicEx::Mix(c.a, c.b, c.p), c.expected) << c.a << " " << c.b << " " << c.p;
    EXPECT_EQ(BlendedChannel(c.a, c.b, c.p), c.expected) << c.a << " " << c.b << " " << c.p;
  }
}

TEST(BlendPicEx, BlendingAPictureWithItselfChangesNoByte) {
  // The floating form (1 − p/100) × a + a × p/100, truncated, gives a − 1
  // for many pairs (a, p); the integer form never does.
  QImage picture(256, 3, QImage::Format_RGB32);
  for (int x = 0; x < 256; ++x) {
    picture.setPixel(x, 0, qRgb(x, 255 - x, x / 2));
    picture.setPixel(x, 1, qRgb(x / 3, x, 255 - x));
    picture.setPixel(x, 2, qRgb(255 - x, x / 5, x));
  }
  int floatingFaults = 0;
  for (int p = 0; p <= 100; ++p) {
    const QImage out = TBlendPicEx::Blend_100(picture, picture, p);
    // The ASSERT stops at the first percent that changes any byte.
    ASSERT_EQ(out, picture) << "percent " << p;
    // Counts the values that the floating form truncates to something other than a.
    for (int a = 0; a < 256; ++a) floatingFaults += int((1 - p / 100.0) * a + a * p / 100.0) != a;
  }
  EXPECT_GT(floatingFaults, 0) << "the table would not show the fault it guards against";
  for (int v = 0; v <= 10; ++v) EXPECT_EQ(TBlendPicEx::Blend(picture, picture, v), picture);
}

TEST(BlendPicEx, BlendValStepsAreTenPercentAndClamped) {
  const QImage red = Filled({2, 2}, qRgb(255, 0, 0));
  const QImage green = Filled({2, 2}, qRgb(0, 255, 0));
  for (int v = -2; v <= 12; ++v) {
    // Values are clamped to 0–10 and then scaled: -2 gives 0%, 12 gives 100%, and 3 gives red 255
    // × 70 / 100 = 178 and green 76.
    const int p = std::clamp(v, 0, 10) * 10;
    const QRgb got = TBlendPicEx::Blend(red, green, v).pixel(1, 1);
    EXPECT_EQ(got, qRgb(255 * (100 - p) / 100, 255 * p / 100, 0)) << "BlendVal " << v;
  }
}

TEST(BlendPicEx, MismatchedImagesReportFailureAndLeaveTheTargetAlone) {
  const QImage a = Filled({4, 4}, qRgb(1, 2, 3));
  const QImage target = Filled({7, 7}, qRgb(9, 9, 9));
  const struct {
    QImage first, second;
  } cases[] = {{a, Filled({5, 4}, 0)}, {a, Filled({4, 5}, 0)}, {a, QImage()}, {QImage(), a}};
  for (const auto& c : cases) {
    QImage dest = target;
    EXPECT_FALSE(TBlendPicEx::BlendPic(c.first, c.second, dest, 5));
    EXPECT_EQ(dest, target);
    EXPECT_TRUE(TBlendPicEx::Blend(c.first, c.second, 5).isNull());
  }
  QImage dest = target;
  // Images of the same size but different formats are accepted. Mixing a with itself gives a.
  EXPECT_TRUE(TBlendPicEx::BlendPic(a, a.convertToFormat(QImage::Format_RGB888), dest, 5));
  EXPECT_EQ(dest, a) << "formats are evened out before mixing";
}

}  // namespace
