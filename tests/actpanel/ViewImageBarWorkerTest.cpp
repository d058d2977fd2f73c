/*
 * Tests the image bar control over a TImageExList of small one-colour pictures written to a
 * temporary folder, first by calling it directly and then through its worker thread. The bar draws
 * into the fixture's TImageBarTestView, so every check reads the view's items and counters. The
 * worker tests queue InitParm, NextImage and SelectImage commands on TViewImageBarControlThread
 * and wait on the view before terminating the thread.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <mutex>

#include "ImageBarTestView.h"
#include "entity/media/picex/uImageExList.h"
#include "views/actpanel/imagebar/uViewImageBarControlThread.h"
#include "views/actpanel/imagebar/uViewImageBarControl_ImageEx.h"

namespace {

// A slideshow list of small one-colour pictures in a temporary folder.
class ImageBarOverAList : public ::testing::Test {
 protected:
  QString Picture(const QString& Name, const QColor& Colour) {
    const QString path = Dir.filePath(Name);
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Colour);
    EXPECT_TRUE(image.save(path));
    return path;
  }
  void Add(const QString& Path) {
    // Add runs under the list's own lock, which is held until the function returns.
    auto lock = List.Lock();
    List.Add().ImagePath = Path;
  }

  QTemporaryDir Dir;
  TImageExList List;
  TImageBarTestView View;
  TViewImageBarControl_ImageEx Bar{View};
};

TEST_F(ImageBarOverAList, ThumbnailsOfPicturesMissingFilesAndBrokenFiles) {
  Add(Picture(QStringLiteral("red.png"), Qt::red));
  Add(Dir.filePath(QStringLiteral("gone.png")));
  const QString broken = Dir.filePath(QStringLiteral("broken.png"));
  {
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
  }
  Add(broken);
  EXPECT_EQ(Bar.GetMediaPicCount(), -1);  // no list yet
  Bar.SetImageExList(&List);
  EXPECT_EQ(Bar.GetMediaPicCount(), 3);

  const QImage red = Bar.LoadImage(0);
  // The 40 by 20 picture comes back as a 55 by 55 thumbnail.
  EXPECT_EQ(red.size(), QSize(55, 55));
  EXPECT_EQ(red.pixelColor(30, 30), QColor(Qt::red));
  // A missing file leaves the slot's background; one that does not decode
  // shows white.
  EXPECT_TRUE(Bar.LoadImage(1).isNull());
  EXPECT_EQ(Bar.LoadImage(2).pixelColor(30, 30), QColor(Qt::white));
  // Indices past the last picture or below zero both give a null image.
  EXPECT_TRUE(Bar.LoadImage(3).isNull());
  EXPECT_TRUE(Bar.LoadImage(-1).isNull());
  EXPECT_EQ(Bar.GetImagePath(0), Dir.filePath(QStringLiteral("red.png")));
  EXPECT_TRUE(Bar.GetImagePath(3).isEmpty());

  // After InitParm(0), slot 1 holds media 0 (red), slot 2 holds media 1 (the missing file, so no
  // thumbnail) and slot 3 holds media 2. Slot 4, after the last picture, holds the final sign.
  Bar.InitParm(0);
  EXPECT_EQ(View.Items[Bar.GetIndexItem(1)->Id].Thumb.pixelColor(5, 5), QColor(Qt::red));
  EXPECT_TRUE(View.Items[Bar.GetIndexItem(2)->Id].Thumb.isNull());
  EXPECT_EQ(Bar.GetIndexItem(2)->MediaIndex, 1);
  EXPECT_TRUE(Bar.GetIndexItem(4)->IsFinalSignImage());
}

class ImageBarWorker : public ImageBarOverAList {
 protected:
  void SetUp() override {
    for (int i = 0; i < 10; ++i)
      Add(Picture(QStringLiteral("p%1.png").arg(i), QColor::fromHsv(i * 30, 255, 255)));
    Bar.SetImageExList(&List);
    // Commands given before Start wait in the thread's queue, and the click test relies on this.
    Thread = TOperationThread::Create<TViewImageBarControlThread>(true, Bar);
  }

  std::unique_ptr<TViewImageBarControlThread> Thread;
};

TEST_F(ImageBarWorker, StepsQueuedTogetherArePlayedInOrderAtTheFastSpeed) {
  Thread->Start();
  Thread->InitParm(2);
  // Each command loads all seven slots.
  ASSERT_TRUE(QTest::qWaitFor([&] { return View.ImageUpdateCount() == 7; }, 10000));
  {
    // Both steps wait together (the worker cannot take the first alone).
    std::lock_guard lock(*Thread);
    Thread->NextImage(3);
    Thread->NextImage(4);
  }
  // Twenty-one updates: seven for InitParm and seven more for each NextImage.
  ASSERT_TRUE(QTest::qWaitFor([&] { return View.ImageUpdateCount() == 3 * 7; }, 10000));
  Thread->TerminateAndWait();
  // Two slides of six steps each; none was dropped.
  EXPECT_EQ(Bar.ImageMoveCountTime(), TViewImageBarControl::Fast_ImageMoveCountTime);
  EXPECT_EQ(View.SlideSteps(), 2 * (TViewImageBarControl::Fast_ImageMoveCountTime - 1));
  // Each NextImage moved the focus one picture on, from 2 to 3 and then to 4.
  EXPECT_EQ(Bar.CurrentMediaPicIndex(), 4);
  EXPECT_EQ(Bar.CurrentHeadMediaPicIndex(), 1);
}

TEST_F(ImageBarWorker, AClickDropsTheStepsStillWaiting) {
  Thread->InitParm(2);
  Thread->NextImage(3);
  Thread->NextImage(4);
  // The click is queued behind the two steps. The test expects the worker to drop both steps, lay
  // out once and update no image.
  Thread->SelectImage(1);
  Thread->Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return View.LayoutCount() == 1; }, 10000));
  Thread->TerminateAndWait();
  EXPECT_EQ(Bar.WorkState(), TWorkState::mSelectingImage);
  EXPECT_EQ(View.Layouts.size(), 1u);
  EXPECT_EQ(View.ImageUpdates, 0);
  EXPECT_EQ(Bar.FocusIndex(), 1);
}

TEST_F(ImageBarWorker, TerminatingCutsASlideStepShort) {
  // Every step of a slide would wait an hour.
  Bar.Now = [] { return TViewImageBarControl::TClock::now() + std::chrono::hours(1); };
  Thread->InitParm(3);
  Thread->NextImage(4);
  Thread->Start();
  // Waiting for the first drawn step makes termination arrive while that step's hour-long wait is
  // running. SlideSteps must still be 1 afterwards.
  ASSERT_TRUE(QTest::qWaitFor([&] { return View.SlideSteps() == 1; }, 10000));
  Thread->TerminateAndWait();
  EXPECT_EQ(View.SlideSteps(), 1);
}

}  // namespace
