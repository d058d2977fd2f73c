/*
 * Tests the picture slideshow media. SetUp writes three one-colour 40×30 PNGs (red, green, blue)
 * to a temporary directory, lists them in the media's ImageExList and builds the designed media
 * with a clock that returns Now. Sampled sets the clip region, samples, renders onto black and
 * reads the centre pixel, so the colour tells which picture, or none, is shown. Tests cover direct
 * switching, timed transitions through PicShowEx, random and unknown effect styles, navigation at
 * the ends, autoplay timing, missing and unreadable files, and how effect numbers are stored and
 * read back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "common/components/picshow/uPicShowEffects.h"
#include "entity/media/picex/uDesignedMedia_PICEx.h"
#include "entity/media/picex/uMediaObject_PICEx.h"
#include "entity/media/picex/uVideoFrameMedia_PICEx.h"
#include "project/ProjectFixture.h"

namespace {

// Three one-colour pictures: each frame shows which one (or which mix) it is.
class SlideshowMedia : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ASSERT in SetUp stops the test before the media is built if the directory or a picture
    // cannot be made.
    ASSERT_TRUE(Dir.isValid());
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i) {
      QImage image(40, 30, QImage::Format_RGB32);
      image.fill(colours[i]);
      Paths << Dir.filePath(QStringLiteral("p%1.png").arg(i));
      ASSERT_TRUE(image.save(Paths.last()));
    }
    TDesignedObject& item = P.Current().FDesignedObjectList->AddMedia("TMediaObject_PICEx");
    Media = static_cast<TMediaObject_PICEx*>(item.MediaObject.get());
    for (const QString& path : Paths) Media->ImageExList.Add().ImagePath = path;
    Media->Left = 0;
    Media->Top = 0;
    Media->Width = 80;
    Media->Height = 60;
    Media->FrameBorderStyle = 0;
    Media->DesignedMedia =
        std::make_unique<TDesignedMedia_PICEx>(Media, true, [this] { return Now; });
    Designed = static_cast<TDesignedMedia_PICEx*>(Media->DesignedMedia.get());
    Designed->RefreshMedia();
  }

  // The centre pixel of a frame sampled now.
  QColor Sampled() {
    TVideoFrameMedia_PICEx snapshot;
    // What the page's clipping pass gives a media nothing covers.
    Designed->ClipRgn = QRegion(0, 0, 80, 60);
    Designed->Sample(snapshot);
    QImage frame(80, 60, QImage::Format_RGB32);
    // Black shows through wherever the sample draws nothing, which the missing-picture test relies
    // on.
    frame.fill(Qt::black);
    snapshot.Render(frame);
    return frame.pixelColor(40, 30);
  }

  QTemporaryDir Dir;
  QStringList Paths;
  TProjectFixture P{TKinds::Real};
  std::int64_t Now = 100000;
  TMediaObject_PICEx* Media = nullptr;
  TDesignedMedia_PICEx* Designed = nullptr;
};

TEST_F(SlideshowMedia, WithoutEffectsEveryPictureIsShownDirectly) {
  Media->EnableEffect = false;
  EXPECT_EQ(Sampled(), QColor(Qt::red));
  // With effects off, no transition is started and the next picture is shown at once.
  Designed->Next(false);
  EXPECT_FALSE(Designed->PicShowEx().Busy());
  EXPECT_EQ(Sampled(), QColor(Qt::green));
}

TEST_F(SlideshowMedia, ATransitionRunsOnTheClockFromTheShownPictureToTheNext) {
  Media->EnableEffect = true;
  // Style 7 is set on picture 1, the target of the next switch, and the transition uses it.
  Media->ImageExList.Item(1).EffectStyle = 7;
  Designed->Next(false);
  ASSERT_TRUE(Designed->PicShowEx().Busy());
  EXPECT_EQ(Designed->PicShowEx().Style(), 7);
  // Mid-way the recorded frame is the transition's own frame.
  Now += TPicShowEx::DefaultDuration / 2;
  Designed->ClipRgn = QRegion(0, 0, 80, 60);
  TVideoFrameMedia_PICEx snapshot;
  Designed->Sample(snapshot);
  // Half of DefaultDuration gives 50 percent progress.
  EXPECT_NEAR(snapshot.Progress, 50.0, 0.01);
  QImage frame(80, 60, QImage::Format_RGB32);
  snapshot.Render(frame);
  QImage red(80, 60, QImage::Format_RGB32), green(80, 60, QImage::Format_RGB32);
  red.fill(Qt::red);
  green.fill(Qt::green);
  // The recorded frame equals the effect table's own frame for style 7 from red to green at 50
  // percent.
  EXPECT_EQ(frame, TPicShowEffects::Frame(7, red, green, 50.0));
  // Once it is over the target stands.
  Now += TPicShowEx::DefaultDuration;
  // Busy is judged against the injected clock: a full duration later the transition is over
  // without any other call.
  EXPECT_FALSE(Designed->PicShowEx().Busy());
  EXPECT_EQ(Sampled(), QColor(Qt::green));
}

TEST_F(SlideshowMedia, RandomEffectDrawsAStyleAndAnUnknownOneKeepsTheLast) {
  Media->EnableEffect = true;
  // Picture 1 keeps its default style 0, so a style from 1 to EffectCount is drawn at random.
  Designed->Next(false);  // EffectStyle 0: random
  const int drawn = Designed->PicShowEx().Style();
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, TPicShowEffects::EffectCount);
  Media->ImageExList.Item(2).EffectStyle = -1;
  // Five seconds lets the first transition end before the next switch, whose style -1 keeps the
  // drawn one.
  Now += 5000;
  Designed->Next(false);
  EXPECT_EQ(Designed->PicShowEx().Style(), drawn);
}

TEST_F(SlideshowMedia, NavigationAtTheEnds) {
  Media->EnableEffect = false;
  // Previous at index 0 does not wrap. Next(false) at the last index stays, and Next(true) wraps
  // to 0.
  Designed->Previous();
  EXPECT_EQ(Designed->CurrentPicIndex(), 0);
  Designed->SelectImage(2);
  Designed->Next(false);
  EXPECT_EQ(Designed->CurrentPicIndex(), 2);
  Designed->Next(true);
  EXPECT_EQ(Designed->CurrentPicIndex(), 0);
  EXPECT_FALSE(Designed->SelectImage(3));
  // Out-of-range indices return false and leave the index at 0.
  EXPECT_FALSE(Designed->SelectImage(-1));
  EXPECT_EQ(Designed->CurrentPicIndex(), 0);
}

TEST_F(SlideshowMedia, AutoPlayWaitsThePauseAndNeverLeavesMidTransition) {
  Media->EnableEffect = true;
  Media->AutoModel = true;
  Media->AutoModel_PauseTime = 3;
  Designed->AutoPlay();
  const std::int64_t start = Now;
  const struct {
    int AtMs;
    int Index;
  } timeline[] = {{1000, 0},
                  {2999, 0},
                  {3000, 1},
                  // the transition (1 s) ends at 4000; the next pause at 6000
                  {5999, 1},
                  {6000, 2},
                  {9000, 0}};
  for (const auto& t : timeline) {
    Now = start + t.AtMs;
    // With a 3-second pause the switches come at 3000 (to 1), 6000 (to 2) and 9000 (wrapping to
    // 0).
    Designed->OnCheckTimer(Now);
    EXPECT_EQ(Designed->CurrentPicIndex(), t.Index) << t.AtMs;
  }
  // A transition still running when the pause is over holds the picture.
  Now += 5000;
  Media->AutoModel_PauseTime = 1;
  Designed->PicShowEx().SetDuration(5000);
  // This is 5 s after the switch at 9000, longer than the new 1 s pause, so the show moves to
  // picture 1 with a 5 s transition.
  Designed->OnCheckTimer(Now);
  ASSERT_EQ(Designed->CurrentPicIndex(), 1);
  Now += 2000;
  Designed->OnCheckTimer(Now);
  // Two seconds later the pause is over, but the running transition holds picture 1. At 5 s the
  // transition has ended and picture 2 follows.
  EXPECT_EQ(Designed->CurrentPicIndex(), 1);
  Now += 3000;
  Designed->OnCheckTimer(Now);
  EXPECT_EQ(Designed->CurrentPicIndex(), 2);
  Designed->StopAutoPlaying();
  Now += 60000;
  Designed->OnCheckTimer(Now);
  // After StopAutoPlaying, a minute of checks changes nothing.
  EXPECT_EQ(Designed->CurrentPicIndex(), 2);
}

TEST_F(SlideshowMedia, AMissingPictureShowsTheNullPictureAndTheRestStaysUsable) {
  Media->EnableEffect = false;
  Media->ImageExList.Item(1).ImagePath = Dir.filePath("gone.png");
  Designed->Next(false);
  // The missing file leaves a null picture, and the sample draws nothing over the black.
  EXPECT_TRUE(Designed->DrawBMP().isNull());
  EXPECT_EQ(Sampled(), QColor(Qt::black));  // nothing drawn
  Designed->Next(false);
  EXPECT_EQ(Sampled(), QColor(Qt::blue));
}

TEST(SlideshowFile, EffectNumbersOutsideTheTableBecomeRandomWhenRead) {
  QTemporaryDir dir;
  const QString file = dir.filePath("fx.cyp");
  {
    TProjectFixture p(TKinds::Real);
    TDesignedObject& item = p.Current().FDesignedObjectList->AddMedia("TMediaObject_PICEx");
    auto* media = static_cast<TMediaObject_PICEx*>(item.MediaObject.get());
    // Saved styles 5, 150, 151, 263, -1 and -9 read back as 5, 150, 0, 0, -1, 0: the values 5, 150
    // and -1 are kept, and the others become 0 (random). The file x.png is never written, because
    // only the styles are compared.
    for (std::int32_t style : {5, 150, 151, 256 + 7, -1, -9}) {
      TImageExItem& picture = media->ImageExList.Add();
      picture.ImagePath = dir.filePath("x.png");
      picture.EffectStyle = style;
    }
    media->CreateDesignedMedia(0, false, false, true);
    ASSERT_TRUE(p.SaveAs(file));
  }
  TProjectFixture p(TKinds::Real);
  const TLoadResult loaded = p.Load(file);
  ASSERT_FALSE(loaded.FileMissing || loaded.Damaged || loaded.NewerVersion);
  auto* media =
      static_cast<TMediaObject_PICEx*>(p.Current().FDesignedObjectList->Item(0).MediaObject.get());
  QList<int> styles;
  for (int i = 0; i < media->ImageExList.Count(); ++i)
    styles << media->ImageExList.Item(i).EffectStyle;
  EXPECT_EQ(styles, (QList<int>{5, 150, 0, 0, -1, 0}));
}

}  // namespace

namespace {
// Set only while a test collects. KeepWarning appends only messages of warning level.
QStringList* gWarnings = nullptr;
void KeepWarning(QtMsgType Type, const QMessageLogContext&, const QString& Text) {
  if (gWarnings && Type == QtWarningMsg) *gWarnings << Text;
}
}  // namespace

// Pictures of the list that cannot be shown are told once each, however
// often the show comes round to them.
TEST_F(SlideshowMedia, UnreadablePicturesAreToldOnceEach) {
  Media->EnableEffect = false;
  // One picture is removed outright, and the other is replaced by a named pipe, which exists but
  // is not a regular file.
  ASSERT_TRUE(QFile::remove(Paths[1]));
  ASSERT_TRUE(QFile::remove(Paths[2]));
  ASSERT_EQ(::mkfifo(QFile::encodeName(Paths[2]).constData(), 0600), 0);
  QStringList warnings;
  gWarnings = &warnings;
  const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
  // Three rounds of three steps visit each picture three times, yet exactly one warning per bad
  // file is expected.
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 3; ++i) Designed->Next(false);
  // The previous handler is put back before the check, so later messages do not reach the cleared
  // list.
  qInstallMessageHandler(previous);
  gWarnings = nullptr;
  EXPECT_EQ(warnings, (QStringList{QStringLiteral("图片文件不存在: ") + Paths[1],
                                   QStringLiteral("图片文件不是普通文件: ") + Paths[2]}));
}
