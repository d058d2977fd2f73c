/*
 * Checks the snapshot class registry's exact-name lookup, the case- and space-insensitive class
 * test on a snapshot, and the base drawing of a snapshot's picture and border clipped to their
 * regions.
 */
#include <gtest/gtest.h>

#include "RenderFakes.h"

using namespace rendertest;

TEST(VideoFrameMediaTest, RegistryLooksUpExactNamesWithTheDoubleUnderscore) {
  TVideoFrameMediaRegistry registry;
  RegisterTestSnapshots(registry);
  auto pic = registry.CreateInstance("TVideoFrameMedia__TestPic");
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->MediaFrameClassName, kPicClass);
  EXPECT_EQ(registry.CreateInstance("TVideoFrameMedia_TestPic"), nullptr);
  EXPECT_EQ(registry.CreateInstance("tvideoframemedia__testpic"), nullptr);
}

TEST(VideoFrameMediaTest, CachedSnapshotMatchesItsClassTrimmedIgnoringCase) {
  TColorSnapshot snapshot;
  EXPECT_TRUE(snapshot.IsClass("  tvideoframemedia_testcolor "));
  EXPECT_FALSE(snapshot.IsClass("TVideoFrameMedia__TestColor"));
}

TEST(VideoFrameMediaTest, BaseDrawingClipsPictureAndBorderToTheirRegions) {
  TColorSnapshot snapshot;
  snapshot.MeadiaBMP = QImage(10, 10, QImage::Format_RGB32);
  snapshot.MeadiaBMP.fill(Qt::red);
  snapshot.MediaRect = QRect(5, 5, 10, 10);
  // The region covers x 5 to 8, so (6, 6) turns red while (12, 6), inside MediaRect but outside
  // the region, stays black.
  snapshot.MediaRgn = QRegion(5, 5, 4, 10);  // the right part is covered
  snapshot.BorderBMP = QImage(12, 12, QImage::Format_RGB32);
  snapshot.BorderBMP.fill(Qt::blue);
  snapshot.BorderRect = QRect(4, 4, 12, 12);
  // The border region is the single row y = 4 from x 4 to 15, so (8, 4) turns blue once the frame
  // is enabled, while (4, 8) stays black.
  snapshot.BorderRgn = QRegion(4, 4, 12, 1);
  QImage frame(20, 20, QImage::Format_RGB32);
  frame.fill(Qt::black);

  snapshot.RenderMediaBMP(frame);
  snapshot.RenderBorder(frame);  // the frame is off: nothing
  EXPECT_EQ(frame.pixel(6, 6), qRgb(255, 0, 0));
  EXPECT_EQ(frame.pixel(12, 6), qRgb(0, 0, 0));
  EXPECT_EQ(frame.pixel(8, 4), qRgb(0, 0, 0));

  snapshot.EnableMediaFrame = true;
  snapshot.RenderBorder(frame);
  EXPECT_EQ(frame.pixel(8, 4), qRgb(0, 0, 255));
  EXPECT_EQ(frame.pixel(4, 8), qRgb(0, 0, 0));
}
