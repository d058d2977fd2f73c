// The background music's action panel, driven by clicks: play, stop, the
// file box, the volume bar; and a panel whose music has gone does nothing.

#include <gtest/gtest.h>

#include <QTest>

#include "MusicProgramme.h"
#include "PrivatePulseAudio.h"
#include "SoundFixtures.h"
#include "views/actpanel/uMediaActPanel_BackgroundMusic.h"

namespace {

class MusicActPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const QString m = MediaProbe::MissingTools({"ffmpeg"}); !m.isEmpty())
      GTEST_SKIP() << m.toStdString();
    QString why;
    if (!Pulse.Start(&why)) GTEST_SKIP() << why.toStdString();
    Files = {Tones.Make("eins.wav", 440, 10), Tones.Make("zwei.wav", 880, 10)};
    for (const QString& f : Files) ASSERT_FALSE(f.isEmpty());
    Programme.SetFiles(0, Files);
    Panel = std::make_unique<TMediaActPanel_BackgroundMusic>(&Area);
    Programme.Designed(0).MediaActPanel = Panel.get();
    Panel->SetDesignedMedia(&Programme.Designed(0));
    Panel->UpdateSoundFile();
    Area.show();
  }
  void TearDown() override {
    // The panel is the test's, not the music's to free.
    if (Programme.Music(0).DesignedMedia) Programme.Designed(0).MediaActPanel = nullptr;
  }

  TPrivatePulseAudio Pulse;
  TToneFiles Tones;
  QStringList Files;
  TMusicProgramme Programme;
  QWidget Area;
  std::unique_ptr<TMediaActPanel_BackgroundMusic> Panel;
};

}  // namespace

TEST_F(MusicActPanel, ButtonsPlayAndStopAndTheFileBoxPlaysTheChosenEntry) {
  ASSERT_EQ(Panel->cbxSoundFile->count(), 2);
  EXPECT_EQ(Panel->cbxSoundFile->itemText(0), QStringLiteral("1)  eins.wav"));
  EXPECT_EQ(Panel->cbxSoundFile->itemText(1), QStringLiteral("2)  zwei.wav"));
  QTest::mouseClick(Panel->btnPlay, Qt::LeftButton);
  EXPECT_TRUE(WaitUntil([&] { return Programme.Playing(0); }, 5000));
  EXPECT_TRUE(Panel->btnPlay->isEnabled());
  QTest::mouseClick(Panel->btnStop, Qt::LeftButton);
  EXPECT_TRUE(WaitUntil([&] { return !Programme.Playing(0); }, 3000));

  // Choosing the second line plays it.
  Panel->cbxSoundFile->setCurrentIndex(1);
  emit Panel->cbxSoundFile->activated(1);
  EXPECT_TRUE(WaitUntil([&] { return Programme.Playing(0); }, 5000));
  EXPECT_EQ(Programme.Designed(0).TSSound()->SoundPath, Files[1]);
  EXPECT_EQ(Programme.Music(0).BackgroundMusicList.CurrentIndex, 1);
  // The position bar follows the player.
  EXPECT_TRUE(WaitUntil([&] { return Panel->TeTrackBar->value() > 0; }, 3000));

  QTest::mouseClick(Panel->btnNext, Qt::LeftButton);
  EXPECT_EQ(Programme.Designed(0).TSSound()->SoundPath, Files[0]);
  EXPECT_EQ(Panel->cbxSoundFile->currentText(), QStringLiteral("1)  eins.wav"));

  Panel->tbSoundLevel->setValue(2500);
  EXPECT_EQ(Programme.Designed(0).TSSound()->SoundLevel, 2500);
}

TEST_F(MusicActPanel, APanelWhoseMusicWentDoesNothing) {
  // The page goes, and its music with it; the panel stays in the area.
  Programme.Designed(0).MediaActPanel = nullptr;
  Programme.Music(0).DesignedMedia.reset();
  EXPECT_EQ(Panel->DesignedMedia(), nullptr);
  QTest::mouseClick(Panel->btnPlay, Qt::LeftButton);
  QTest::mouseClick(Panel->btnNext, Qt::LeftButton);
  Panel->tbSoundLevel->setValue(100);
  Panel->UpdateSoundFile();
  WaitUntil([] { return false; }, 300);
  SUCCEED();
}
