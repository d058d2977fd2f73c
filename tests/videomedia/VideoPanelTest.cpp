/*
 * Drives the video media's action panel, its property-grid rows and the video-list editor the way
 * a user would. The VideoPanel fixture builds on ActPanelFixture, which supplies the entity,
 * Select, Panel, Row and Grid. It adds video media with entries taken from the shared TClips, and
 * for the whole test it points the sound server at nowhere through a TNoSoundServer member. Clicks
 * must return within 200 ms; the picture or the playing state they lead to is awaited afterwards
 * with WaitUntil, which runs the GUI thread's events. The TVideoListForm tests build the form on
 * their own list and write it back with SaveData.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "ActPanelFixture.h"
#include "ModalDialogs.h"
#include "VideoFixtures.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/media/video/uDesignedMedia_Video.h"
#include "entity/media/video/uMediaObject_Video.h"
#include "entity/media/video/uTSVideo.h"
#include "entity/programme/uDesignedObjectManager.h"
#include "entity/uEntity.h"
#include "forms/uVideoListfrm.h"
#include "views/actpanel/uMediaActPanel_Video.h"
#include "views/property/uPropertyButtonEdit.h"
#include "views/property/uPropertyGrid.h"
#include "views/property/uPropertyGridRow.h"

using namespace videotest;

namespace {

// The video's action panel and rows in the program's action area and
// property grid, driven as the user drives them.
class VideoPanel : public ActPanelFixture {
 protected:
  // Skipping before the base SetUp means the base fixture never runs for a test without clips.
  void SetUp() override {
    if (!TClips::Get().Ok) GTEST_SKIP() << "FFmpeg could not make the clips";
    ActPanelFixture::SetUp();
  }

  // A video made as a project load makes it (nothing asked).
  TMediaObject_Video* AddVideo(const QStringList& Files, const QStringList& Addresses = {}) {
    TDesignedObject* item =
        Entity->DesignedObjectManager()->AddMedia(QStringLiteral("TMediaObject_Video"));
    EXPECT_NE(item, nullptr);
    auto* media = static_cast<TMediaObject_Video*>(item->MediaObject.get());
    for (const QString& file : Files) media->VideoFilesList.Add().VideoPath = file;
    // Address entries get MediaType 1; file entries keep the list's default.
    for (const QString& address : Addresses) {
      TVideoFilesListItem& entry = media->VideoFilesList.Add();
      entry.VideoPath = address;
      entry.MediaType = 1;
    }
    // The designed media must exist before Designed() casts it and before the panel is given it.
    media->CreateDesignedMedia(0, false, false, true);
    media->DesignedMedia->RefreshMedia();
    return media;
  }
  // An unchecked cast, valid only for media made by AddVideo.
  static TDesignedMedia_Video* Designed(TMediaObject_Video* Media) {
    return static_cast<TDesignedMedia_Video*>(Media->DesignedMedia.get());
  }
  static QString Shown(TDesignedMedia_Video* Media) {
    const QImage picture = Media->TSVideo().DrawBMP();
    // A null picture gives an empty name, which never equals a colour name, so a WaitUntil on it
    // keeps waiting.
    return picture.isNull() ? QString() : Classify(picture.pixelColor(picture.rect().center()));
  }
  // Clicks Button and tells how long the click took.
  static qint64 TimedClick(QPushButton* Button) {
    // mouseClick runs the button's slot before returning, so the elapsed time includes the slot's
    // own work.
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(Button, Qt::LeftButton);
    return timer.elapsed();
  }

  // PULSE_SERVER is restored when the fixture is destroyed.
  TNoSoundServer NoSound;
};

TEST_F(VideoPanel, SelectingTheVideoShowsItsFileVolumeAndRows) {
  const TClips& clips = TClips::Get();
  TMediaObject_Video* media = AddVideo({clips.Red}, {"http://example.org/live.flv"});
  Select(media);
  auto* panel = Panel<TMediaActPanel_Video>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->DesignedMedia(), Designed(media));
  // Each line reads "N)  name": the number, two spaces, then the file name alone for a file or the
  // whole address for a network entry.
  EXPECT_EQ(panel->cbVideoFile->currentText(), QStringLiteral("1)  1-red.mkv"));
  EXPECT_EQ(panel->tbSound->value(), TTSVideo::DefaultSoundLevel);
  // Opening the box lists every entry and plays nothing.
  panel->cbVideoFile->showPopup();
  ASSERT_EQ(panel->cbVideoFile->count(), 2);
  EXPECT_EQ(panel->cbVideoFile->itemText(1), QStringLiteral("2)  http://example.org/live.flv"));
  panel->cbVideoFile->hidePopup();
  EXPECT_FALSE(Designed(media)->TSVideo().IsPlaying());
  // Not playing, nothing to seek.
  EXPECT_FALSE(panel->TeTrackBar->isEnabled());

  // The list row counts both entries, the file and the address.
  EXPECT_EQ(Row(QStringLiteral("视频列表"))->DisplayText(), QStringLiteral("视频数目(2)"));
  EXPECT_EQ(Row(QStringLiteral("是否自动播放"))->DisplayText(), QStringLiteral("是"));
  EXPECT_EQ(Row(QStringLiteral("是否循环播放"))->DisplayText(), QStringLiteral("是"));
  EXPECT_EQ(Grid->Title(), TPropertyGrid::TitleFor(QStringLiteral("影片")));
}

TEST_F(VideoPanel, TheButtonsPlayStopAndStepWithoutWaiting) {
  const TClips& clips = TClips::Get();
  TMediaObject_Video* media = AddVideo({clips.Long, clips.Blue});
  TDesignedMedia_Video* video = Designed(media);
  Select(media);
  auto* panel = Panel<TMediaActPanel_Video>();
  ASSERT_NE(panel, nullptr);
  // IsPlaying is true as soon as the click returns; IfStartPlaying becomes true only later, once
  // events have run.
  EXPECT_LT(TimedClick(panel->btnPlay), 200);
  EXPECT_TRUE(video->TSVideo().IsPlaying());
  ASSERT_TRUE(WaitUntil([&] { return video->TSVideo().IfStartPlaying(); }));
  EXPECT_TRUE(WaitUntil([&] { return panel->TeTrackBar->isEnabled(); }, 3000))
      << "a file that can seek enables the position bar";
  // The index and the combo text change during the click; the blue picture arrives later.
  EXPECT_LT(TimedClick(panel->btnNext), 200);
  EXPECT_EQ(media->VideoFilesList.CurrentIndex, 1);
  EXPECT_EQ(panel->cbVideoFile->currentText(), QStringLiteral("2)  2-blue.mkv"));
  EXPECT_TRUE(WaitUntil([&] { return Shown(video) == QStringLiteral("blue"); }));
  // Back to Long, a three-second red clip.
  EXPECT_LT(TimedClick(panel->btnPrevious), 200);
  EXPECT_EQ(media->VideoFilesList.CurrentIndex, 0);
  EXPECT_TRUE(WaitUntil([&] { return Shown(video) == QStringLiteral("red"); }));
  EXPECT_LT(TimedClick(panel->btnStop), 200);
  EXPECT_FALSE(video->TSVideo().IsPlaying());
  for (QPushButton* button : {panel->btnPlay, panel->btnStop, panel->btnPrevious, panel->btnNext})
    EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
}

// setCurrentIndex does not emit activated, so the test emits it itself, as a user's choice would.
TEST_F(VideoPanel, ChoosingALinePlaysItAndTheVolumeBarSetsTheLevel) {
  const TClips& clips = TClips::Get();
  TMediaObject_Video* media = AddVideo({clips.Red, clips.Yellow});
  TDesignedMedia_Video* video = Designed(media);
  Select(media);
  auto* panel = Panel<TMediaActPanel_Video>();
  ASSERT_NE(panel, nullptr);
  panel->cbVideoFile->showPopup();
  panel->cbVideoFile->hidePopup();
  panel->cbVideoFile->setCurrentIndex(1);
  emit panel->cbVideoFile->activated(1);
  EXPECT_EQ(media->VideoFilesList.CurrentIndex, 1);
  EXPECT_TRUE(video->TSVideo().IsPlaying());
  EXPECT_TRUE(WaitUntil([&] { return Shown(video) == QStringLiteral("yellow"); }));
  EXPECT_TRUE(panel->cbVideoFile->isEnabled());
  // The bar's value is passed straight on as the media's sound level.
  panel->tbSound->setValue(7000);
  EXPECT_EQ(video->SoundLevel(), 7000);
}

// The stack panel is not owned by the media. After the designed media is freed, the panel must
// report none, and clicks, the volume bar and the popup must do nothing.
TEST_F(VideoPanel, APanelOutlivingItsMediaDoesNothing) {
  TMediaObject_Video* media = AddVideo({TClips::Get().Red});
  // A panel of its own, which the media does not free.
  TMediaActPanel_Video panel(pnlMediaAct);
  panel.SetDesignedMedia(Designed(media));
  EXPECT_EQ(panel.DesignedMedia(), Designed(media));
  media->DesignedMedia.reset();
  EXPECT_EQ(panel.DesignedMedia(), nullptr);
  QTest::mouseClick(panel.btnPlay, Qt::LeftButton);
  QTest::mouseClick(panel.btnNext, Qt::LeftButton);
  panel.tbSound->setValue(100);
  panel.cbVideoFile->showPopup();
  panel.cbVideoFile->hidePopup();
  EXPECT_TRUE(panel.btnPlay->isEnabled());
}

TEST_F(VideoPanel, TheListRowOpensTheListEditorAndShowsTheNewCount) {
  const TClips& clips = TClips::Get();
  TMediaObject_Video* media = AddVideo({clips.Red, clips.Blue, clips.Yellow});
  Select(media);
  QStringList titles;
  // The watcher gets each modal widget; for the list form it deletes the first entry (Red) and
  // confirms with OK.
  TModalDialogWatcher watcher([&](QWidget* w) {
    auto* form = qobject_cast<TVideoListForm*>(w);
    if (!form) return;
    titles << form->windowTitle();
    // The first entry goes.
    form->lvVideo->topLevelItem(0)->setSelected(true);
    QTest::mouseClick(form->btnDelete, Qt::LeftButton);
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
  });
  TPropertyGridRow* row = Row(QStringLiteral("视频列表"));
  ASSERT_NE(row, nullptr);
  auto* box = qobject_cast<TPropertyButtonEdit*>(row->Editor());
  ASSERT_NE(box, nullptr);
  // The editor opens modally; the watcher works inside it, and the row shows the new count once
  // the click returns.
  box->Button()->click();
  EXPECT_EQ(titles, QStringList{QStringLiteral("选择视频文件")});
  EXPECT_EQ(row->DisplayText(), QStringLiteral("视频数目(2)"));
  // The list is read while its lock is held.
  auto lock = media->VideoFilesList.Lock();
  ASSERT_EQ(media->VideoFilesList.Count(), 2);
  EXPECT_EQ(media->VideoFilesList.Item(0).VideoPath, clips.Blue);
}

// "确定" keeps the entry that was current current where it went.
TEST(VideoListForm, TheCurrentEntryFollowsItsRow) {
  // Each case starts from /a, /b, /c with a given current index, applies one edit, saves, and
  // checks the new order and where the current index ended up.
  const struct {
    const char* Case;
    int Current;
    std::function<void(TVideoListForm&)> Edit;
    QStringList Paths;
    int NewCurrent;
  } cases[] = {
      {"moved down",
       0,
       [](TVideoListForm& f) {
         f.lvVideo->topLevelItem(0)->setSelected(true);
         // /a moves to row 1, and the current index moves with it.
         f.MoveDown();
       },
       {"/b", "/a", "/c"},
       1},
      {"another moved above it",
       1,
       [](TVideoListForm& f) {
         f.lvVideo->topLevelItem(2)->setSelected(true);
         // /c moves above /b, which was current, so /b is now at row 2.
         f.MoveUp();
       },
       {"/a", "/c", "/b"},
       2},
      {"deleted: the old place stays",
       1,
       [](TVideoListForm& f) {
         f.lvVideo->topLevelItem(1)->setSelected(true);
         // /b, the current entry, is deleted; index 1 stays and now names /c.
         f.DeleteVideos();
       },
       {"/a", "/c"},
       1},
      {"deleted at the end: the last row",
       2,
       [](TVideoListForm& f) {
         f.lvVideo->topLevelItem(2)->setSelected(true);
         // The current last entry is deleted, so the index drops to the new last row, 1.
         f.DeleteVideos();
       },
       {"/a", "/b"},
       1},
      {"an address added",
       0,
       [](TVideoListForm& f) { f.AddVideoUrl(" rtsp://cam/1 "); },
       {"/a", "/b", "/c", "rtsp://cam/1"},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TVideoFilesList list;
    for (const char* path : {"/a", "/b", "/c"}) list.Add().VideoPath = QLatin1String(path);
    list.CurrentIndex = c.Current;
    TVideoListForm form;
    form.VideoFilesList = &list;
    form.LoadData();
    // The number column counts from 1.
    EXPECT_EQ(form.lvVideo->topLevelItem(0)->text(TVideoListForm::ColNumber), QStringLiteral("1"));
    c.Edit(form);
    // Edits reach the list only through SaveData.
    form.SaveData();
    QStringList paths;
    for (int i = 0; i < list.Count(); ++i) paths << list.Item(i).VideoPath;
    EXPECT_EQ(paths, c.Paths);
    EXPECT_EQ(list.CurrentIndex, c.NewCurrent);
  }
}

// Not a fixture test, so it checks the clips and sets up the missing sound server itself.
TEST(VideoListForm, ThePreviewPlaysTheSelectedEntry) {
  if (!TClips::Get().Ok) GTEST_SKIP() << "FFmpeg could not make the clips";
  TNoSoundServer noSound;
  TVideoFilesList list;
  list.Add().VideoPath = TClips::Get().Red;
  list.Add().VideoPath = TClips::Get().Yellow;
  TVideoListForm form;
  form.VideoFilesList = &list;
  form.LoadData();
  // Selects the second row, the yellow clip, before the preview starts.
  form.lvVideo->setCurrentItem(form.lvVideo->topLevelItem(1));
  QTest::mouseClick(form.btnPreview, Qt::LeftButton);
  ASSERT_NE(form.PreviewPlayer(), nullptr);
  EXPECT_TRUE(WaitUntil([&] {
    const QPixmap shown = form.imgPreview->pixmap();
    return !shown.isNull() &&
           Classify(shown.toImage().pixelColor(95, 95)) == QStringLiteral("yellow");
  }));
  QTest::mouseClick(form.btnStop, Qt::LeftButton);
  EXPECT_FALSE(form.PreviewPlayer()->IsPlaying());
  // Cancelling leaves the list as it was.
  QTest::mouseClick(form.btnCancel, Qt::LeftButton);
  EXPECT_EQ(list.Count(), 2);
}

}  // namespace
