/*
 * Exercises the slideshow action panel in the fixture's window: its step buttons, page buttons,
 * number box, auto-play box and browse bar. These are checked against the designed media's current
 * picture, AutoModel, IsAutoPlaying and the property row. The browse bar is filled from a worker,
 * so any check on slots or the focus frame polls with QTest::qWaitFor for up to five seconds
 * instead of reading at once. Bad numbers are covered by a parameterised table, and each must
 * raise one message box, which TModalDialogWatcher records.
 */
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "ActPanelFixture.h"
#include "ModalDialogs.h"
#include "entity/media/picex/uDesignedMedia_PICEx.h"
#include "entity/media/picex/uMediaObject_PICEx.h"
#include "views/actpanel/imagebar/uViewImageBarControl.h"
#include "views/actpanel/imagebar/uViewImageBarFrame.h"
#include "views/actpanel/uMediaActPanel_PICEx.h"
#include "views/property/uPropertyGridRow.h"

namespace {

// Caption of the auto-play property row, looked up by Row.
const QString AutoRow = QStringLiteral("是否自动播放");

class SlideshowPanel : public ActPanelFixture {
 protected:
  // A slideshow of Pictures pictures showing Current, selected.
  TMediaActPanel_PICEx* Open(int Pictures, bool AutoModel, int Current = 0) {
    Media = AddSlideshow(Pictures, AutoModel);
    // Only a positive Current moves the picture, so the default 0 leaves a new slideshow on its
    // first picture.
    if (Current > 0) Designed(Media)->SelectImage(Current);
    Select(Media);
    TMediaActPanel_PICEx* panel = Panel<TMediaActPanel_PICEx>();
    EXPECT_NE(panel, nullptr);
    return panel;
  }
  // This index is zero-based; the number box shows it plus one.
  int Current() { return Designed(Media)->CurrentPicIndex(); }

  // What the browse bar shows in that slot, once the worker has told it.
  static int SlotPicture(TViewImageBarFrame* Frame, int Slot) {
    // Scans every item id for the item resting in Slot and returns the picture it shows: -1 for an
    // empty slot and -2 for the end sign. -100 means no item is in that slot yet.
    for (int id = 0; id < TViewImageBarFrame::SlotCount; ++id)
      if (Frame->ItemIndex(id) == Slot) return Frame->ItemMediaIndex(id);
    return -100;
  }
  // Top-left of the focus frame when it surrounds Slot, compared with the frame's pos to see where
  // the focus rests.
  static QPoint FocusAt(int Slot) { return TViewImageBarControl::FocusRect(Slot).topLeft(); }

  TMediaObject_PICEx* Media = nullptr;
};

TEST_F(SlideshowPanel, TheControlsAndThePictureNumber) {
  TMediaActPanel_PICEx* panel = Open(3, false, 1);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->DesignedMedia(), Designed(Media));
  EXPECT_EQ(panel->btnPrevious->text(), QStringLiteral("上一张"));
  EXPECT_EQ(panel->btnNext->text(), QStringLiteral("下一张"));
  EXPECT_EQ(panel->cbAutoModel->text(), QStringLiteral("自动播放模式"));
  // Picture index 1 shows as "2" because the box is one-based.
  EXPECT_EQ(panel->edtMediaPicIndex->text(), QStringLiteral("2"));
  EXPECT_EQ(panel->lbMediaPicCount->text(), QStringLiteral("/ 3"));
  EXPECT_TRUE(panel->edtMediaPicIndex->isVisible());
  // It fills the action area.
  EXPECT_EQ(panel->geometry(), pnlMediaAct->rect());
  EXPECT_TRUE(panel->isVisible());
}

TEST_F(SlideshowPanel, NextAndPreviousStepWithoutWrappingAndEndAutoPlay) {
  TMediaActPanel_PICEx* panel = Open(3, true);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->cbAutoModel->isChecked());
  EXPECT_TRUE(Designed(Media)->IsAutoPlaying());
  EXPECT_EQ(Row(AutoRow)->ValueString(), QStringLiteral("是"));

  // The first manual step moves to picture 1 and turns auto mode off on the media, the playback,
  // the check box and the row.
  QTest::mouseClick(panel->btnNext, Qt::LeftButton);
  EXPECT_EQ(Current(), 1);
  EXPECT_FALSE(Media->AutoModel);
  EXPECT_FALSE(Designed(Media)->IsAutoPlaying());
  EXPECT_FALSE(panel->cbAutoModel->isChecked());
  EXPECT_EQ(Row(AutoRow)->ValueString(), QStringLiteral("否"));
  EXPECT_EQ(panel->edtMediaPicIndex->text(), QStringLiteral("2"));

  QTest::mouseClick(panel->btnNext, Qt::LeftButton);
  QTest::mouseClick(panel->btnNext, Qt::LeftButton);
  // Two more clicks stop at 2, the last of three pictures, instead of wrapping. Previous likewise
  // stops at 0, unlike the flip-text panel.
  EXPECT_EQ(Current(), 2);
  for (int expected : {1, 0, 0}) {
    QTest::mouseClick(panel->btnPrevious, Qt::LeftButton);
    EXPECT_EQ(Current(), expected);
  }
  EXPECT_EQ(panel->edtMediaPicIndex->text(), QStringLiteral("1"));
}

TEST_F(SlideshowPanel, PreviousAlsoEndsAutoPlay) {
  TMediaActPanel_PICEx* panel = Open(3, true, 2);
  ASSERT_NE(panel, nullptr);
  QTest::mouseClick(panel->btnPrevious, Qt::LeftButton);
  EXPECT_EQ(Current(), 1);
  EXPECT_FALSE(Media->AutoModel);
  EXPECT_EQ(Row(AutoRow)->ValueString(), QStringLiteral("否"));
}

// Holds raw text so that the table can include the empty string and a value at the edge of int.
struct TBadNumber {
  const char* Typed;
};

class SlideshowPanelNumbers : public SlideshowPanel,
                              public ::testing::WithParamInterface<TBadNumber> {};

TEST_P(SlideshowPanelNumbers, ABadNumberIsRefusedWithAMessageAndTheBoxRestored) {
  TMediaActPanel_PICEx* panel = Open(3, false, 1);
  ASSERT_NE(panel, nullptr);
  QStringList texts;
  TModalDialogWatcher watcher([&](QWidget* Dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(Dialog)) texts << box->text();
  });
  const QString typed = QString::fromUtf8(GetParam().Typed);
  panel->edtMediaPicIndex->setFocus();
  panel->edtMediaPicIndex->clear();
  QTest::keyClicks(panel->edtMediaPicIndex, typed);
  QTest::keyClick(panel->edtMediaPicIndex, Qt::Key_Return);
  // The message must quote the typed text verbatim. The box must then revert to "2" while the
  // picture stays on index 1.
  EXPECT_EQ(texts, QStringList{QStringLiteral("没有序号为\"%1\"的图像").arg(typed)});
  EXPECT_EQ(panel->edtMediaPicIndex->text(), QStringLiteral("2"));
  EXPECT_EQ(Current(), 1);
}

// The cases are below range, one past the end of three pictures, negative, non-numeric, empty and
// the smallest int.
INSTANTIATE_TEST_SUITE_P(Table, SlideshowPanelNumbers,
                         ::testing::Values(TBadNumber{"0"}, TBadNumber{"4"}, TBadNumber{"-1"},
                                           TBadNumber{"abc"}, TBadNumber{""},
                                           TBadNumber{"-2147483648"}));

TEST_F(SlideshowPanel, AGoodNumberShowsThatPicture) {
  TMediaActPanel_PICEx* panel = Open(3, false);
  ASSERT_NE(panel, nullptr);
  // A watcher with no handler only counts dialogs, so any message box would fail the Count check.
  TModalDialogWatcher watcher;
  panel->edtMediaPicIndex->setFocus();
  panel->edtMediaPicIndex->clear();
  QTest::keyClicks(panel->edtMediaPicIndex, QStringLiteral("3"));
  QTest::keyClick(panel->edtMediaPicIndex, Qt::Key_Return);
  EXPECT_EQ(watcher.Count(), 0);
  EXPECT_EQ(Current(), 2);
  // The strip is rebuilt around it.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return panel->ViewImageBarFrame->pnlImage_Focus()->pos() == FocusAt(3); }, 5000));
}

TEST_F(SlideshowPanel, TheBrowseBarShowsTheStripAndAClickOnTheEndSignGoesToTheFirstPicture) {
  TMediaActPanel_PICEx* panel = Open(3, true, 1);
  ASSERT_NE(panel, nullptr);
  TViewImageBarFrame* frame = panel->ViewImageBarFrame;
  // With picture 1 current out of three, slots 1 to 3 show pictures 0 to 2, slot 4 the end sign
  // and slot 5 nothing, and the focus sits on slot 2.
  ASSERT_TRUE(QTest::qWaitFor([&] { return SlotPicture(frame, 4) == -2; }, 5000));
  EXPECT_EQ(SlotPicture(frame, 1), 0);
  EXPECT_EQ(SlotPicture(frame, 2), 1);
  EXPECT_EQ(SlotPicture(frame, 3), 2);
  EXPECT_EQ(SlotPicture(frame, 5), -1);
  EXPECT_EQ(frame->pnlImage_Focus()->pos(), FocusAt(2));
  EXPECT_TRUE(frame->pnlImage_Focus()->isVisible());
  // The slots show the pictures' colours.
  const QImage second = frame->ImageInSlot(2)->pixmap().toImage();
  // Pixel (27, 27) is the middle of a 55-pixel slot image.
  EXPECT_EQ(second.pixel(27, 27), QColor::fromHsv(40, 255, 255).rgb());

  // A click on the end sign selects picture 0 and also ends auto mode.
  QTest::mouseClick(frame->ImageInSlot(4), Qt::LeftButton);
  EXPECT_EQ(Current(), 0);
  EXPECT_FALSE(Media->AutoModel);
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame->pnlImage_Focus()->pos() == FocusAt(1); }, 5000));
  EXPECT_EQ(SlotPicture(frame, 1), 0);
}

TEST_F(SlideshowPanel, AClickOnAThumbnailShowsItsPictureAndOnAnEmptySlotNothing) {
  TMediaActPanel_PICEx* panel = Open(2, false);
  ASSERT_NE(panel, nullptr);
  TViewImageBarFrame* frame = panel->ViewImageBarFrame;
  ASSERT_TRUE(QTest::qWaitFor([&] { return SlotPicture(frame, 3) == -2; }, 5000));
  QTest::mouseClick(frame->ImageInSlot(2), Qt::LeftButton);
  EXPECT_EQ(Current(), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame->pnlImage_Focus()->pos() == FocusAt(2); }, 5000));
  // Slot 5 is empty in a two-picture strip, so clicking it must leave the current picture alone.
  QTest::mouseClick(frame->ImageInSlot(5), Qt::LeftButton);
  EXPECT_EQ(Current(), 1);
}

TEST_F(SlideshowPanel, StepsSlideTheStripOnTheGuiThread) {
  TMediaActPanel_PICEx* panel = Open(8, false, 2);
  ASSERT_NE(panel, nullptr);
  TViewImageBarFrame* frame = panel->ViewImageBarFrame;
  // With eight pictures and picture 2 current, picture 2 sits in the middle slot before the step.
  ASSERT_TRUE(QTest::qWaitFor([&] { return SlotPicture(frame, 3) == 2; }, 5000));
  QTest::mouseClick(panel->btnNext, Qt::LeftButton);
  // Picture 3 slides from slot 4 into the middle slot; slot 1 shows picture 1.
  EXPECT_TRUE(QTest::qWaitFor([&] { return SlotPicture(frame, 3) == 3; }, 5000));
  EXPECT_EQ(SlotPicture(frame, 1), 1);
  // After the slide the slot's panel rests exactly on its slot rectangle, with no leftover offset
  // from the animation.
  EXPECT_EQ(frame->ImageInSlot(3)->parentWidget()->pos(),
            TViewImageBarControl::SlotRect(3).topLeft());
  EXPECT_EQ(frame->pnlImage_Focus()->pos(), FocusAt(3));
}

TEST_F(SlideshowPanel, PageButtonsScrollTheBarButKeepThePictureAndAutoPlay) {
  TMediaActPanel_PICEx* panel = Open(7, true);
  ASSERT_NE(panel, nullptr);
  TViewImageBarFrame* frame = panel->ViewImageBarFrame;
  ASSERT_TRUE(QTest::qWaitFor([&] { return SlotPicture(frame, 1) == 0; }, 5000));
  // With seven pictures, the next page puts picture 5 in slot 1 and the end sign in slot 3. The
  // current picture and auto play must be unchanged.
  QTest::mouseClick(panel->btnNextPage, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return SlotPicture(frame, 1) == 5; }, 5000));
  EXPECT_EQ(SlotPicture(frame, 3), -2);
  EXPECT_EQ(Current(), 0);
  EXPECT_TRUE(Media->AutoModel);
  EXPECT_TRUE(panel->cbAutoModel->isChecked());
  QTest::mouseClick(panel->btnPreviousPage, Qt::LeftButton);
  // The previous page returns to the first page, and playback is still running.
  EXPECT_TRUE(QTest::qWaitFor([&] { return SlotPicture(frame, 1) == 0; }, 5000));
  EXPECT_TRUE(Designed(Media)->IsAutoPlaying());
}

TEST_F(SlideshowPanel, TheAutoPlayBoxAndThePropertyRowStayInStep) {
  TMediaActPanel_PICEx* panel = Open(3, false);
  ASSERT_NE(panel, nullptr);
  QTest::mouseClick(panel->cbAutoModel, Qt::LeftButton);
  EXPECT_EQ(Row(AutoRow)->ValueString(), QStringLiteral("是"));
  EXPECT_TRUE(Media->AutoModel);
  EXPECT_TRUE(Designed(Media)->IsAutoPlaying());
  EXPECT_TRUE(panel->cbAutoModel->isChecked());

  // The row changed in the property panel: the box follows.
  Row(AutoRow)->PostValue(QStringLiteral("否"));
  EXPECT_FALSE(panel->cbAutoModel->isChecked());
  EXPECT_FALSE(Media->AutoModel);
  EXPECT_FALSE(Designed(Media)->IsAutoPlaying());
}

TEST_F(SlideshowPanel, NoPicturesHidesTheNumber) {
  // With no pictures, both the number and the count are hidden, and next leaves the current
  // picture at 0.
  TMediaActPanel_PICEx* panel = Open(0, false);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->edtMediaPicIndex->isVisible());
  EXPECT_FALSE(panel->lbMediaPicCount->isVisible());
  QTest::mouseClick(panel->btnNext, Qt::LeftButton);
  EXPECT_EQ(Current(), 0);
}

TEST_F(SlideshowPanel, FreeingThePanelEndsTheBarAndUnhooksTheMedia) {
  TMediaActPanel_PICEx* panel = Open(5, false);
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(Designed(Media)->ViewImageBarControlThread, nullptr);
  const QPointer<TMediaActPanel_PICEx> guard(panel);
  QTest::mouseClick(panel->btnNext, Qt::LeftButton);  // a slide may be running
  // Freeing must work even if a slide is still running: the panel is deleted and the bar's thread
  // pointer is cleared.
  Designed(Media)->FreeMediaActPanel();
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(Designed(Media)->ViewImageBarControlThread, nullptr);
  // Stepping on without a panel reaches no bar.
  Designed(Media)->Next(false);
  EXPECT_EQ(Current(), 2);
}

}  // namespace
