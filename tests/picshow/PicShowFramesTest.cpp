/*
 * Checks TPicShowEffects::Frame for each style from 1 to EffectCount, using 32x32 start and target
 * pictures that differ at every pixel. It checks exact endpoints, distinct middle frames,
 * repeatable output, size and format handling, a missing start picture and tiny sizes. Cross-style
 * tests follow: no two styles give the same halfway frame, styles outside the range give the
 * target, and the target is converted to RGB32.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <limits>
#include <vector>

#include "PicShowPictures.h"

namespace {

class EveryStyle : public ::testing::TestWithParam<int> {
 protected:
  const QImage From = StartPicture();
  const QImage To = TargetPicture();
  // Progress is a percentage from 0 to 100, and GetParam() is the style number.
  QImage At(double Progress) const {
    return TPicShowEffects::Frame(GetParam(), From, To, Progress);
  }
};

TEST_P(EveryStyle, StartsWithFromAndEndsWithToExactly) {
  // Progress at or below 0, even minus infinity, gives From exactly. At or above 100 it gives To.
  for (double progress : {0.0, -5.0, -std::numeric_limits<double>::infinity()})
    EXPECT_EQ(At(progress), From) << "progress " << progress;
  for (double progress : {100.0, 100.5, 1000.0})
    EXPECT_EQ(At(progress), To) << "progress " << progress;
}

TEST_P(EveryStyle, MiddleFramesAdvanceBetweenBothPictures) {
  const QImage quarter = At(25);
  const QImage half = At(50);
  const QImage threeQuarters = At(75);
  EXPECT_EQ(half.format(), QImage::Format_RGB32);
  EXPECT_EQ(half.size(), To.size());
  EXPECT_NE(half, From);
  EXPECT_NE(half, To);
  // A 32-pixel picture leaves some families (sixteen slats) few steps, so
  // only frames half the course apart must differ.
  EXPECT_NE(quarter, threeQuarters);
}

TEST_P(EveryStyle, SameCallGivesSameFrame) {
  for (double progress : {12.5, 50.0, 87.25}) EXPECT_EQ(At(progress), At(progress)) << progress;
}

TEST_P(EveryStyle, StartPictureIsTakenAtTargetSize) {
  const QImage small = Plain(16, 8, qRgb(10, 200, 30));
  // A plain 16x8 start picture comes out as a plain 32x32 picture of the same colour, so the start
  // is taken at the target's size.
  EXPECT_EQ(TPicShowEffects::Frame(GetParam(), small, To, 0), Plain(32, 32, qRgb(10, 200, 30)));
  const QImage half = TPicShowEffects::Frame(GetParam(), small, To, 50);
  EXPECT_EQ(half.size(), To.size());
  EXPECT_EQ(half.format(), QImage::Format_RGB32);
  // A larger picture that is not 32-bit, as a decoder may hand it over.
  const QImage large = StartPicture(64, 48).convertToFormat(QImage::Format_RGB888);
  EXPECT_EQ(TPicShowEffects::Frame(GetParam(), large, To, 50).size(), To.size());
}

TEST_P(EveryStyle, MissingStartPictureShowsBlack) {
  // A null start picture counts as black, so frame 0 is all black at the target's size.
  EXPECT_EQ(TPicShowEffects::Frame(GetParam(), QImage(), To, 0), Plain(32, 32, qRgb(0, 0, 0)));
  EXPECT_EQ(TPicShowEffects::Frame(GetParam(), QImage(), To, 50).size(), To.size());
}

TEST_P(EveryStyle, TinyPicturesKeepTheirSize) {
  // Sizes like 1x1 and 2x5 leave strips and slats almost no room, yet frames keep the input size
  // and the endpoints stay exact.
  for (const QSize size : {QSize(1, 1), QSize(3, 2), QSize(2, 5)}) {
    const QImage from = StartPicture(size.width(), size.height());
    const QImage to = TargetPicture(size.width(), size.height());
    for (double progress : {1.0, 50.0, 99.0})
      EXPECT_EQ(TPicShowEffects::Frame(GetParam(), from, to, progress).size(), size)
          << size.width() << "x" << size.height() << " at " << progress;
    EXPECT_EQ(TPicShowEffects::Frame(GetParam(), from, to, 0), from);
    EXPECT_EQ(TPicShowEffects::Frame(GetParam(), from, to, 100), to);
  }
}

// The range end is exclusive, hence EffectCount + 1. Each instance is named "Style<n>" for
// readable output.
INSTANTIATE_TEST_SUITE_P(AllStyles, EveryStyle,
                         ::testing::Range(1, TPicShowEffects::EffectCount + 1),
                         [](const ::testing::TestParamInfo<int>& Info) {
                           return "Style" + std::to_string(Info.param);
                         });

TEST(PicShowFrames, EveryStyleDrawsItsOwnMiddleFrame) {
  const QImage from = StartPicture();
  const QImage to = TargetPicture();
  std::vector<QImage> frames;
  for (int style = 1; style <= TPicShowEffects::EffectCount; ++style)
    frames.push_back(TPicShowEffects::Frame(style, from, to, 50));
  QStringList alike;
  // Every pair of halfway frames is compared, and matching pairs are listed by label in the
  // failure message.
  for (size_t a = 0; a < frames.size(); ++a)
    for (size_t b = a + 1; b < frames.size(); ++b)
      if (frames[a] == frames[b])
        alike << StyleLabel(int(a) + 1) + QStringLiteral(" = ") + StyleLabel(int(b) + 1);
  EXPECT_TRUE(alike.isEmpty()) << alike.join(QLatin1Char('\n')).toStdString();
}

TEST(PicShowFrames, StyleOutsideTheTableShowsTarget) {
  const QImage from = StartPicture();
  const QImage to = TargetPicture();
  // Style 0, negative styles and styles past EffectCount give the target at every progress.
  for (int style : {0, -1, TPicShowEffects::EffectCount + 1, 1000})
    for (double progress : {0.0, 50.0})
      EXPECT_EQ(TPicShowEffects::Frame(style, from, to, progress), to)
          << "style " << style << " progress " << progress;
}

TEST(PicShowFrames, TargetIsTakenAsRgb32) {
  // An ARGB32 target still gives RGB32 frames, and at 100 the frame equals the target converted to
  // RGB32.
  const QImage to = TargetPicture().convertToFormat(QImage::Format_ARGB32);
  for (double progress : {0.0, 50.0, 100.0})
    EXPECT_EQ(TPicShowEffects::Frame(1, StartPicture(), to, progress).format(),
              QImage::Format_RGB32);
  EXPECT_EQ(TPicShowEffects::Frame(1, StartPicture(), to, 100),
            to.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
