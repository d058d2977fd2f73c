#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <thread>
#include <vector>

#include "platform/av/uFrameCanvasPool.h"

namespace {

const QSize kFrame(64, 48);

TEST(FrameCanvasPool, HandsOutUnsharedFrameImagesAndNothingForAnEmptySize) {
  TFrameCanvasPool pool;
  QImage image = pool.Acquire(kFrame);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), kFrame);
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  EXPECT_TRUE(image.isDetached());
  // Painting on it works in place: the pixels are the pool's, not a copy.
  const uchar* bits = image.constBits();
  image.fill(Qt::red);
  EXPECT_EQ(image.constBits(), bits);
  EXPECT_EQ(image.pixel(63, 47), qRgb(255, 0, 0));
  EXPECT_TRUE(pool.Acquire(QSize(0, 48)).isNull());
  EXPECT_TRUE(pool.Acquire(QSize()).isNull());
}

TEST(FrameCanvasPool, ABufferReturnsOnlyWhenItsLastCopyIsGoneAndIsThenUsedAgain) {
  TFrameCanvasPool pool;
  QImage first = pool.Acquire(kFrame);
  const uchar* bits = first.constBits();
  QImage held = first;  // the recorder's copy
  first = QImage();
  EXPECT_EQ(pool.KeptCount(), 0) << "a buffer still held must not be handed out";
  QImage other = pool.Acquire(kFrame);
  EXPECT_NE(other.constBits(), bits);
  EXPECT_EQ(pool.AllocatedCount(), 2);

  held = QImage();
  EXPECT_EQ(pool.KeptCount(), 1);
  QImage again = pool.Acquire(kFrame);
  EXPECT_EQ(again.constBits(), bits);
  EXPECT_EQ(pool.AllocatedCount(), 2) << "a steady show allocates nothing more";
}

TEST(FrameCanvasPool, KeepsAtMostItsLimitAndDropsBuffersOfAnotherSize) {
  TFrameCanvasPool pool(2);
  {
    std::vector<QImage> images;
    for (int i = 0; i < 5; ++i) images.push_back(pool.Acquire(kFrame));
  }
  EXPECT_EQ(pool.KeptCount(), 2);
  // The show was laid out anew at another size.
  QImage wide = pool.Acquire(QSize(128, 48));
  EXPECT_EQ(wide.size(), QSize(128, 48));
  EXPECT_EQ(pool.KeptCount(), 0);
  EXPECT_EQ(pool.AllocatedCount(), 6);
}

TEST(FrameCanvasPool, ImagesMayBeReleasedOnAnotherThreadAndOutliveThePool) {
  auto pool = std::make_unique<TFrameCanvasPool>();
  QImage image = pool->Acquire(kFrame);
  const uchar* bits = image.constBits();
  std::thread encoder([moved = std::move(image)]() mutable { moved = QImage(); });
  encoder.join();
  ASSERT_EQ(pool->KeptCount(), 1);
  QImage late = pool->Acquire(kFrame);
  EXPECT_EQ(late.constBits(), bits);

  // The engine goes while the recorder still holds a frame: the frame stays
  // whole and its memory is freed when it goes.
  pool.reset();
  late.fill(Qt::blue);
  EXPECT_EQ(late.pixel(10, 10), qRgb(0, 0, 255));
  late = QImage();
}

}  // namespace
