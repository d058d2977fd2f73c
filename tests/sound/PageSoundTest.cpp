// The page sound follows the main background music, and F5/F6 play and
// pause it on the design panel; the music plays by itself in a show only
// when it is set to.

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "MusicProgramme.h"
#include "PrivatePulseAudio.h"
#include "SoundFixtures.h"

namespace {

class PageSound : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = MediaProbe::MissingTools({"ffmpeg"});
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    QString why;
    if (!Pulse.Start(&why)) GTEST_SKIP() << why.toStdString();
    Programme.Pages->AddPage(true);
    for (int i = 0; i < 2; ++i) {
      const QString tone = Tones.Make(QString("p%1.wav").arg(i), 400 + 200 * i, 10);
      ASSERT_FALSE(tone.isEmpty());
      Programme.SetFiles(i, {tone});
    }
    Programme.Pages->CurrentDesignedPage = &Programme.Page(0);
  }
  bool PlaysSoon(int Index) {
    return WaitUntil([&] { return Programme.Playing(Index); }, 5000);
  }
  bool StaysSilent(int Index) {
    return !WaitUntil([&] { return Programme.Playing(Index); }, 700);
  }

  TPrivatePulseAudio Pulse;
  TToneFiles Tones;
  TMusicProgramme Programme;
};

}  // namespace

TEST_F(PageSound, F5AndF6PlayAndPauseThePagesOwnMusicWithoutAMainMusic) {
  Programme.Pages->ShortCutKey_PlayBackgroundMusic();
  EXPECT_TRUE(PlaysSoon(0));
  EXPECT_TRUE(StaysSilent(1));
  Programme.Pages->ShortCutKey_PauseBackgroundMusic();
  EXPECT_TRUE(WaitUntil([&] { return !Programme.Playing(0); }, 2000));
  // F5 again goes on from where the pause left it.
  const std::int64_t pausedAt = Programme.Designed(0).TSSound()->PositionMs();
  Programme.Pages->ShortCutKey_PlayBackgroundMusic();
  EXPECT_TRUE(PlaysSoon(0));
  EXPECT_GE(Programme.Designed(0).TSSound()->PositionMs(), pausedAt);
}

TEST_F(PageSound, WithAMainMusicTheKeysAndThePageSoundWorkTheMainMusicAcrossPages) {
  Programme.Pages->SetMainBackgroundMusic(&Programme.Page(1));
  ASSERT_EQ(Programme.Pages->MainBackgroundMusic, &Programme.Sound(1));
  Programme.Pages->ShortCutKey_PlayBackgroundMusic();
  EXPECT_TRUE(PlaysSoon(1));
  EXPECT_TRUE(StaysSilent(0));
  Programme.Pages->ShortCutKey_PauseBackgroundMusic();
  EXPECT_TRUE(WaitUntil([&] { return !Programme.Playing(1); }, 2000));

  // In a show the main music starts once and plays on while pages change.
  Programme.Show.State = TPlayState::Playing;
  Programme.Pages->IsRunningMainBackgroundMusic = false;
  Programme.Sound(0).Play();
  EXPECT_TRUE(PlaysSoon(1));
  Programme.Sound(0).Pause();
  Programme.Sound(1).Play();
  EXPECT_TRUE(Programme.Playing(1));
  EXPECT_TRUE(StaysSilent(0));
  Programme.Sound(1).Stop();
  EXPECT_TRUE(WaitUntil([&] { return !Programme.Playing(1); }, 2000));
}

TEST_F(PageSound, InAShowOnlyMusicThatPlaysByItselfStartsButPlayDirectAlwaysDoes) {
  Programme.Show.State = TPlayState::Playing;
  Programme.Music(0).IsAutoPlay = false;
  Programme.Sound(0).Play();
  EXPECT_TRUE(StaysSilent(0));
  Programme.Designed(0).Play_Direct();
  EXPECT_TRUE(PlaysSoon(0));
  Programme.Sound(0).Stop();
  Programme.Music(0).IsAutoPlay = true;
  Programme.Sound(0).Play();
  EXPECT_TRUE(PlaysSoon(0));
  // After the show every page's music goes back to its first file, silent.
  Programme.Show.State = TPlayState::Stopped;
  Programme.Sound(0).Stop();
  Programme.Sound(0).Reset();
  EXPECT_TRUE(StaysSilent(0));
}
