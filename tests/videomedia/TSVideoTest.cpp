/*
 * Tests TTSVideo as a list player on clips that TClips makes once, reading the colour at the
 * centre of each 80 × 60 picture to tell which clip or frame is on show. SetList rebuilds the list
 * under its lock, and Watch turns the GUI event loop while recording each change of colour, so a
 * test can check the order of playback without knowing frame timings. The tests cover the first
 * picture before play, repeat and step order round the list, pause and stop, missing, unreadable,
 * still and very short files, sound levels and SafeStop.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include "VideoFixtures.h"
#include "VideoWarnings.h"
#include "entity/media/video/uTSVideo.h"
#include "entity/media/video/uVideoFilesList.h"

using namespace videotest;

namespace {

// A list player on the shared clips, pictures scaled to 80 × 60, without a
// sound server.
class TSVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test skips when the shared clips could not be made.
    if (!TClips::Get().Ok) GTEST_SKIP() << "FFmpeg could not make the clips";
    Video = std::make_unique<TTSVideo>(&List);
    Video->SetDisplaySize(QSize(80, 60));
  }
  void TearDown() override { Video.reset(); }

  void SetList(const QStringList& Paths, int Type = 0) {
    auto lock = List.Lock();
    List.Clear();
    // Reset so that each list starts at its first entry.
    List.CurrentIndex = 0;
    for (const QString& path : Paths) {
      TVideoFilesListItem& item = List.Add();
      item.VideoPath = path;
      item.MediaType = Type;
    }
  }

  // The colour of the picture's centre ("" without a picture).
  QString Shown() const {
    const QImage picture = Video->DrawBMP();
    if (picture.isNull()) return {};
    // Every picture read through Shown is checked for the scaled size.
    EXPECT_EQ(picture.size(), QSize(80, 60));
    return Classify(picture.pixelColor(40, 30));
  }

  // The colours shown one after another while the GUI thread runs for Ms.
  QStringList Watch(int Ms) {
    QStringList seen;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < Ms) {
      // Each turn processes events for at most 10 ms, so picture updates queued to the GUI thread
      // arrive between samples.
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      const QString now = Shown();
      // Only changes are recorded: red, red, blue yields red, blue.
      if (!now.isEmpty() && (seen.isEmpty() || seen.last() != now)) seen << now;
    }
    return seen;
  }

  TNoSoundServer NoSound;
  TVideoFilesList List;
  std::unique_ptr<TTSVideo> Video;
};

TEST_F(TSVideoTest, BeforePlayingTheFirstPictureStandsForTheVideo) {
  SetList({TClips::Get().RedBlueYellow});
  Video->Init();
  EXPECT_EQ(Shown(), QStringLiteral("red"));
  // Init shows the first frame without opening the file for playback.
  EXPECT_EQ(Video->OpenCount(), 0) << "showing the first picture plays nothing";
  // A new size scales the same picture again.
  Video->SetDisplaySize(QSize(40, 30));
  EXPECT_EQ(Video->DrawBMP().size(), QSize(40, 30));
}

TEST_F(TSVideoTest, AListOfThreeWithRepeatPlaysOneTwoThreeOne) {
  const TClips& clips = TClips::Get();
  SetList({clips.Red, clips.Blue, clips.Yellow});
  Video->IsRepeat = true;
  Video->Play();
  // Long enough to see the list wrap round to its first clip.
  const QStringList seen = Watch(4300);
  ASSERT_GE(seen.size(), 4) << seen.join(' ').toStdString();
  EXPECT_EQ(seen.mid(0, 4), (QStringList{"red", "blue", "yellow", "red"}))
      << seen.join(' ').toStdString();
  EXPECT_TRUE(Video->IsPlaying());
}

TEST_F(TSVideoTest, WithoutRepeatTheListStopsAtItsLastPicture) {
  const TClips& clips = TClips::Get();
  SetList({clips.Red, clips.Blue, clips.Yellow});
  Video->IsRepeat = false;
  Video->Play();
  ASSERT_TRUE(WaitUntil([&] { return !Video->IsPlaying(); }, 8000));
  EXPECT_EQ(Shown(), QStringLiteral("yellow")) << "the last picture stays";
  EXPECT_EQ(List.CurrentIndex, 2);
  // Three opens, one per entry, and none after the list ended.
  EXPECT_EQ(Video->OpenCount(), 3);
}

TEST_F(TSVideoTest, StepsGoBothWaysRoundTheList) {
  const TClips& clips = TClips::Get();
  SetList({clips.Red, clips.Blue, clips.Yellow});
  Video->Play();
  ASSERT_TRUE(WaitUntil([&] { return Shown() == QStringLiteral("red"); }));
  Video->Previous();
  // Previous from index 0 wraps to 2, and Next from 2 wraps back to 0.
  EXPECT_EQ(List.CurrentIndex, 2) << "before the first comes the last";
  ASSERT_TRUE(WaitUntil([&] { return Shown() == QStringLiteral("yellow"); }));
  Video->Next();
  EXPECT_EQ(List.CurrentIndex, 0);
  ASSERT_TRUE(WaitUntil([&] { return Shown() == QStringLiteral("red"); }));
  // Setting the index directly and calling PlayCurrent jumps to that entry.
  List.CurrentIndex = 1;
  Video->PlayCurrent();
  ASSERT_TRUE(WaitUntil([&] { return Shown() == QStringLiteral("blue"); }));
}

TEST_F(TSVideoTest, PauseAndStopKeepThePictureAndNeverWait) {
  SetList({TClips::Get().RedBlueYellow});
  Video->Play();
  ASSERT_TRUE(WaitUntil([&] { return Shown() == QStringLiteral("blue"); }));
  QElapsedTimer call;
  call.start();
  Video->Pause();
  // Under 50 ms shows that Pause returns without waiting for the player's thread.
  EXPECT_LT(call.elapsed(), 50);
  const QStringList paused = Watch(1500);
  EXPECT_EQ(paused, QStringList{"blue"}) << "a paused video moved on";
  Video->Play();
  ASSERT_TRUE(WaitUntil([&] { return Shown() == QStringLiteral("yellow"); }, 3000))
      << "it went on from where it paused";
  call.restart();
  Video->Stop();
  EXPECT_LT(call.elapsed(), 50);
  // Stop keeps the last picture and nothing new appears.
  EXPECT_EQ(Watch(500), QStringList{"yellow"});
  EXPECT_FALSE(Video->IsPlaying());
}

// Fault: the next entry, missing, left the old file playing under its name.
TEST_F(TSVideoTest, AMissingFileNeverKeepsTheOldOnePlayingAndIsToldOnce) {
  TVideoWarnings warnings;
  const QString missing = TClips::Get().Dir.filePath("gone.mp4");
  SetList({TClips::Get().Long, missing});
  Video->IsRepeat = false;
  Video->Play();
  ASSERT_TRUE(WaitUntil([&] { return Shown() == QStringLiteral("red"); }));
  Video->Next();
  // The path switches to the missing file at once, and no picture is left under its name.
  EXPECT_EQ(Video->VideoPath(), missing);
  EXPECT_TRUE(Video->DrawBMP().isNull()) << "the old file's picture under the new name";
  EXPECT_TRUE(Watch(800).isEmpty()) << "the old file went on playing";
  EXPECT_TRUE(Video->LastReport().contains(QStringLiteral("视频文件不存在")));
  // Asking again tells nothing new.
  Video->PlayCurrent();
  Pass(1500);
  // Counted by file name: the second PlayCurrent logged no new warning.
  EXPECT_EQ(warnings.Count(QStringLiteral("gone.mp4")), 1)
      << warnings.All().join('\n').toStdString();
  EXPECT_FALSE(Video->IsPlaying()) << "a list that cannot play stops";
}

TEST_F(TSVideoTest, AFileFfmpegCannotReadGetsTheFormatMessageOnce) {
  TVideoWarnings warnings;
  SetList({TClips::Get().Garbage});
  Video->Init();
  EXPECT_TRUE(Video->LastReport().startsWith(TTSVideo::UnsupportedFormatText()));
  EXPECT_TRUE(Video->DrawBMP().isNull());
  // Calling Init again and then Play must not add a second format warning.
  Video->Init();
  Video->Play();
  ASSERT_TRUE(WaitUntil([&] { return !Video->IsPlaying(); }, 5000));
  EXPECT_EQ(warnings.Count(TTSVideo::UnsupportedFormatText()), 1)
      << warnings.All().join('\n').toStdString();
}

// Fault: a picture in the list was opened as a video that ends at once.
TEST_F(TSVideoTest, PicturesInTheListAreStills) {
  SetList({TClips::Get().Still});
  Video->Play();
  EXPECT_EQ(Shown(), QStringLiteral("cyan"));
  Pass(2500);
  EXPECT_EQ(Shown(), QStringLiteral("cyan"));
  // A still is shown without any open, and the list stays playing.
  EXPECT_EQ(Video->OpenCount(), 0) << "a still was opened as a video";
  EXPECT_TRUE(Video->IsPlaying());
}

TEST_F(TSVideoTest, AStillInAListStandsAWhileThenTheNextPlays) {
  SetList({TClips::Get().Still, TClips::Get().Blue});
  Video->Play();
  EXPECT_EQ(Shown(), QStringLiteral("cyan"));
  // Still cyan one second before StillMs ends; blue must follow within 4 s.
  Pass(TTSVideo::StillMs - 1000);
  EXPECT_EQ(Shown(), QStringLiteral("cyan"));
  EXPECT_TRUE(WaitUntil([&] { return Shown() == QStringLiteral("blue"); }, 4000));
}

// Fault: a file that ends at once was opened again and again without pause.
TEST_F(TSVideoTest, AFileThatEndsAtOnceIsNotReopenedInATightLoop) {
  SetList({TClips::Get().Blink});
  Video->IsRepeat = true;
  Video->Play();
  Pass(3300);
  const int opens = Video->OpenCount();
  EXPECT_GE(opens, 2) << "the list did not repeat";
  // At most one open per MinOpenIntervalMs over the 3300 ms, plus one for the first open.
  EXPECT_LE(opens, 3300 / TTSVideo::MinOpenIntervalMs + 1);
  EXPECT_EQ(Shown(), QStringLiteral("magenta"));
}

TEST_F(TSVideoTest, SoundLevelsAreClamped) {
  const struct {
    int Asked;
    int Kept;
  } cases[] = {{-5, 0}, {0, 0}, {2500, 2500}, {10000, 10000}, {123456, 10000}};
  SetList({TClips::Get().Long});
  Video->Play();
  for (const auto& c : cases) {
    Video->SetSoundLevel(c.Asked);
    EXPECT_EQ(Video->SoundLevel(), c.Kept) << c.Asked;
  }
}

TEST_F(TSVideoTest, AfterSafeStopNothingPlaysAgain) {
  SetList({TClips::Get().Long});
  Video->Play();
  // Waits until playback has really started, so SafeStop acts on an open file.
  ASSERT_TRUE(WaitUntil([&] { return Video->IfStartPlaying(); }));
  Video->SafeStop();
  ASSERT_TRUE(WaitUntil([&] { return Video->IsSafeStopped(); }, 5000));
  Video->Play();
  Video->Next();
  EXPECT_FALSE(Video->IsPlaying());
  // Play and Next after SafeStop open nothing; the one open is the one before the stop.
  EXPECT_EQ(Video->OpenCount(), 1);
}

}  // namespace
