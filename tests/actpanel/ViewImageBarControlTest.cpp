/*
 * Tests the browse-bar controller on its own, with no widgets. TImageBarTestView records every
 * layout, focus change and thumbnail update. TCountedBar supplies a picture count, generated grey
 * images and a virtual clock. Because WaitUntil jumps the clock to each deadline and returns true,
 * slides finish at once while each wait's length is recorded, so tests can count animation steps
 * and check their speed. Each test places the strip with InitParm, issues step, page or select
 * commands, then compares slots, head index, focus and waits. Slots also checks each item against
 * what the view was last told.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <string>
#include <vector>

#include "ImageBarTestView.h"
#include "views/actpanel/imagebar/uViewImageBarControl.h"

namespace {

using TControl = TViewImageBarControl;
using namespace std::chrono_literals;

// A list of Count pictures, picture i a thumbnail of grey level i, on a
// clock that moves only when the controller waits.
class TCountedBar : public TViewImageBarControl {
 public:
  // Now reads Clock. WaitUntil records the gap to the deadline and jumps there, so no real time
  // passes and Waits lists every pause in order.
  TCountedBar(IViewImageBarView& View, int aCount) : TViewImageBarControl(View), Count(aCount) {
    Now = [this] { return Clock; };
    WaitUntil = [this](TClock::time_point Deadline) {
      Waits.push_back(Deadline - Clock);
      Clock = Deadline;
      return true;
    };
  }
  // A negative Count is the no-list case; tests expect both it and 0 to show only empty slots.
  int GetMediaPicCount() override { return Count; }
  QString GetImagePath(int MediaIndex) override {
    return QStringLiteral("/pictures/%1.png").arg(MediaIndex);
  }
  QImage LoadImage(int MediaIndex) override {
    QImage image(ImageItemWidth, ImageItemHeight, QImage::Format_RGB32);
    // The grey level equals the picture index, so a thumbnail's colour identifies its picture:
    // picture 1 is (1, 1, 1).
    image.fill(QColor(MediaIndex, MediaIndex, MediaIndex));
    return image;
  }

  int Count;
  TClock::time_point Clock{};
  std::vector<TClock::duration> Waits;
};

class ImageBarControl : public ::testing::Test {
 protected:
  // Replaces any earlier bar. View is shared between bars and keeps the records made before.
  void Make(int Count) { Bar = std::make_unique<TCountedBar>(View, Count); }

  // The picture each slot 0..6 shows (-1 none, -2 the end sign), checked
  // against what the controls were told.
  std::vector<int> Slots() {
    std::vector<int> shown;
    for (int slot = 0; slot < TControl::ImageCount; ++slot) {
      const TViewImageBarItem* item = Bar->GetIndexItem(slot);
      EXPECT_NE(item, nullptr) << slot;
      if (!item) return shown;
      // The view must hold the same picture for this item's id, so a thumbnail the view was never
      // sent shows up here.
      EXPECT_EQ(View.Items[item->Id].MediaIndex, item->MediaIndex) << "slot " << slot;
      shown.push_back(item->MediaIndex);
    }
    return shown;
  }

  TImageBarTestView View;
  std::unique_ptr<TCountedBar> Bar;
};

TEST_F(ImageBarControl, ThreePicturesWithTheSecondCurrent) {
  Make(3);
  Bar->InitParm(1);
  // A head of -1 puts picture k in slot k + 1, so current picture 1 lands in slot 2.
  EXPECT_EQ(Bar->CurrentHeadMediaPicIndex(), -1);
  EXPECT_EQ(Bar->FocusIndex(), 2);
  EXPECT_TRUE(View.FocusVisible);
  EXPECT_EQ(Slots(), (std::vector<int>{-1, 0, 1, 2, -2, -1, -1}));
  // Pictures show their thumbnails and paths; the end sign and the empty
  // slots have no picture of their own.
  const TViewImageBarItem* second = Bar->GetIndexItem(2);
  EXPECT_EQ(View.Items[second->Id].Thumb.pixelColor(10, 10), QColor(1, 1, 1));
  EXPECT_EQ(second->ImagePath, QStringLiteral("/pictures/1.png"));
  EXPECT_TRUE(View.Items[Bar->GetIndexItem(4)->Id].Thumb.isNull());
  EXPECT_TRUE(View.Items[Bar->GetIndexItem(5)->Id].Thumb.isNull());
  EXPECT_TRUE(Bar->GetIndexItem(4)->IsFinalSignImage());
  // Every panel sits in its slot, the focus frame around slot 2.
  const TViewImageBarLayout& last = View.Layouts.back();
  for (const TViewImageBarItem& item : Bar->ImageList())
    EXPECT_EQ(last.ItemLeft[item.Id], TControl::SlotRect(item.Index).left());
  EXPECT_EQ(last.FocusLeft, TControl::FocusRect(2).left());
  // InitParm places items directly on their slots, so no layout may put a panel between slots.
  EXPECT_EQ(View.SlideSteps(), 0);
}

TEST_F(ImageBarControl, SlotGeometry) {
  // Slot 0 lies off the left edge. Slots start at 8 and step 63 apart (55 wide plus an 8-pixel
  // gap), so slot 6 is at 323. The focus frame is 4 pixels larger than slot 1 on every side.
  EXPECT_EQ(TControl::SlotRect(0), QRect(-55, 6, 55, 55));
  const int lefts[] = {8, 71, 134, 197, 260};
  for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(TControl::SlotRect(slot).left(), lefts[slot - 1]);
  EXPECT_EQ(TControl::SlotRect(6).left(), 323);
  EXPECT_EQ(TControl::FocusRect(1), QRect(4, 2, 63, 63));
}

struct TStepCase {
  const char* Name;
  int From;
  bool Forward;
  int To;
  int Slides;  // +1 one slot left, -1 one slot right, 0 none
  int Focus;
  int Head;
};

class ImageBarSteps : public ImageBarControl, public ::testing::WithParamInterface<TStepCase> {};

TEST_P(ImageBarSteps, SlideOnlyWhereTheStripMoves) {
  const TStepCase& c = GetParam();
  Make(10);
  Bar->InitParm(c.From);
  // Drops InitParm's layouts so that only layouts produced by the step remain.
  View.Layouts.clear();
  if (c.Forward)
    Bar->NextImage(c.To);
  else
    Bar->PreviousImage(c.To);

  // A slide waits Usually_ImagMoveCountTime times. Every layout except the final one, which lands
  // on the grid, stands between slots.
  EXPECT_EQ(View.SlideSteps(), c.Slides == 0 ? 0 : TControl::Usually_ImagMoveCountTime - 1);
  EXPECT_EQ(Bar->Waits.size(),
            std::size_t(c.Slides == 0 ? 0 : TControl::Usually_ImagMoveCountTime));
  if (c.Slides != 0) {
    // The first step moves the strip 63 / 8 pixels the right way.
    const TViewImageBarLayout& first = View.Layouts[1];
    const TViewImageBarItem* mid = Bar->GetIndexItem(3);
    const int before = TControl::SlotRect(3 + c.Slides).left();
    // Going forward, the middle item starts on slot 4 at 197 and is expected at 190 after the
    // first step. Going back, it starts on slot 2 at 71 and is expected at 78.
    EXPECT_EQ(first.ItemLeft[mid->Id], before - c.Slides * 7);
  }
  EXPECT_EQ(Bar->FocusIndex(), c.Focus);
  EXPECT_EQ(Bar->CurrentHeadMediaPicIndex(), c.Head);
  EXPECT_EQ(Bar->CurrentMediaPicIndex(), c.To);
  std::vector<int> expected;
  for (int slot = 0; slot < TControl::ImageCount; ++slot)
    expected.push_back(c.Head + slot >= 0 ? c.Head + slot : -1);
  EXPECT_EQ(Slots(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ImageBarSteps,
                         ::testing::Values(
                             // The current picture reaches the middle slot: the strip slides.
                             TStepCase{"Forward2To3Slides", 2, true, 3, +1, 3, 0},
                             TStepCase{"Forward5To6Slides", 5, true, 6, +1, 3, 3},
                             // The first pictures fill the strip from slot 1: the focus moves.
                             TStepCase{"Forward0To1MovesTheFocus", 0, true, 1, 0, 2, -1},
                             TStepCase{"Forward1To2MovesTheFocus", 1, true, 2, 0, 3, -1},
                             TStepCase{"Back3To2Slides", 3, false, 2, -1, 3, -1},
                             TStepCase{"Back6To5Slides", 6, false, 5, -1, 3, 2},
                             TStepCase{"Back2To1MovesTheFocus", 2, false, 1, 0, 2, -1}),
                         [](const ::testing::TestParamInfo<TStepCase>& Info) {
                           // Uses the case's Name as the instance suffix; gtest requires these
                           // names to be unique and made only of letters, digits and underscores.
                           return std::string(Info.param.Name);
                         });

TEST_F(ImageBarControl, ASlideTakesItsStepsAndTheOuterPanelComesInOnTheOtherSide) {
  Make(10);
  Bar->InitParm(3);
  // This item leaves on the left as the strip slides forward, and it must reappear on the right in
  // slot 6.
  const int leaving = Bar->GetIndexItem(0)->Id;
  Bar->Waits.clear();
  Bar->NextImage(4);
  // At normal speed a slide is 8 waits of 50 ms each.
  ASSERT_EQ(Bar->Waits.size(), 8u);
  for (auto wait : Bar->Waits) EXPECT_EQ(wait, std::chrono::milliseconds(50));
  EXPECT_EQ(Bar->GetIndexItem(6)->Id, leaving);

  // With several commands waiting the worker asks for the fast speed.
  Bar->SetRunSpeed(true);
  Bar->Waits.clear();
  Bar->PreviousImage(3);
  // At fast speed a slide is 6 waits of 20 ms, and the backward slide brings the same item back
  // into slot 0.
  ASSERT_EQ(Bar->Waits.size(), 6u);
  for (auto wait : Bar->Waits) EXPECT_EQ(wait, std::chrono::milliseconds(20));
  EXPECT_EQ(Bar->GetIndexItem(0)->Id, leaving);
}

TEST_F(ImageBarControl, ASlideStopsWhenItsWaitIsCutShort) {
  Make(10);
  Bar->InitParm(3);
  int waits = 0;
  // The third wait returns false, and the slide must stop there without asking for another wait.
  Bar->WaitUntil = [&](TControl::TClock::time_point) { return ++waits < 3; };
  View.Layouts.clear();
  Bar->NextImage(4);
  EXPECT_EQ(waits, 3);
}

TEST_F(ImageBarControl, OnceTheLastPictureSlidInForwardStepsOnlyRefillUntilABackwardStep) {
  Make(5);
  Bar->InitParm(3);
  // Picture 4 of 5 is the last one; once it slides in, IsFinal holds.
  Bar->NextImage(4);
  EXPECT_TRUE(Bar->IsFinal());
  // Auto play wraps to the first picture and goes on.
  for (int picture : {0, 1, 2}) Bar->NextImage(picture);
  Bar->Waits.clear();
  // While IsFinal holds, a forward step must only refill the strip (head 0, end sign in slot 5)
  // without any waits.
  Bar->NextImage(3);
  EXPECT_TRUE(Bar->Waits.empty());
  EXPECT_EQ(Slots(), (std::vector<int>{0, 1, 2, 3, 4, -2, -1}));
  // A backward step clears IsFinal and slides with 8 waits, and so does the forward step after it.
  Bar->PreviousImage(2);
  EXPECT_FALSE(Bar->IsFinal());
  EXPECT_EQ(Bar->Waits.size(), 8u);
  Bar->Waits.clear();
  Bar->NextImage(3);
  EXPECT_EQ(Bar->Waits.size(), 8u);
}

TEST_F(ImageBarControl, PagesOfFiveWithoutMovingTheCurrentPicture) {
  Make(7);
  Bar->InitParm(0);
  // From head -1, one page moves the head by 5 to 4.
  Bar->NextPage();
  EXPECT_EQ(Bar->ViewImageBarPage().CurrentHeadMediaPicIndex, 4);
  EXPECT_EQ(Slots(), (std::vector<int>{4, 5, 6, -2, -1, -1, -1}));
  // Picture 0 is not on this page.
  EXPECT_FALSE(View.FocusVisible);
  EXPECT_EQ(Bar->CurrentMediaPicIndex(), 0);
  EXPECT_EQ(Bar->CurrentHeadMediaPicIndex(), -1);
  EXPECT_EQ(Bar->WorkState(), TWorkState::mFlipingPage);

  const int updates = View.ImageUpdates;
  // No further page exists, so the head must stay at 4 and no thumbnail may be redrawn.
  Bar->NextPage();
  EXPECT_EQ(Bar->ViewImageBarPage().CurrentHeadMediaPicIndex, 4);
  EXPECT_EQ(View.ImageUpdates, updates);

  // Back on the first page, current picture 0 is visible again and the focus sits on slot 1.
  Bar->PreviousPage();
  EXPECT_EQ(Bar->ViewImageBarPage().CurrentHeadMediaPicIndex, -1);
  EXPECT_EQ(Slots(), (std::vector<int>{-1, 0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(View.FocusVisible);
  EXPECT_EQ(Bar->FocusIndex(), 1);

  const int again = View.ImageUpdates;
  // Already on the first page, so nothing may be redrawn.
  Bar->PreviousPage();
  EXPECT_EQ(View.ImageUpdates, again);
  EXPECT_EQ(Bar->ViewImageBarPage().CurrentHeadMediaPicIndex, -1);
  // Pages never slide.
  EXPECT_TRUE(Bar->Waits.empty());
}

TEST_F(ImageBarControl, LessThanAPageBackGoesToTheFirstPage) {
  Make(20);
  Bar->InitParm(5);  // head 2
  // Head 2 is less than a page from the start, so the previous page goes to head -1 instead of -3.
  Bar->PreviousPage();
  EXPECT_EQ(Bar->ViewImageBarPage().CurrentHeadMediaPicIndex, -1);
  // Picture 5 is on the first page, in slot 6, outside the visible five.
  EXPECT_FALSE(View.FocusVisible);
  Bar->NextPage();
  Bar->NextPage();
  // Pages move the head from -1 to 4 and then to 9.
  EXPECT_EQ(Bar->ViewImageBarPage().CurrentHeadMediaPicIndex, 9);
  // A step from a page far from the current picture re-fills the strip
  // around the new picture without sliding.
  Bar->NextImage(6);
  EXPECT_TRUE(Bar->Waits.empty());
  // Head 3 puts picture 6 in the middle slot, 3.
  EXPECT_EQ(Bar->CurrentHeadMediaPicIndex(), 3);
  EXPECT_EQ(Slots(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ImageBarControl, APageCommandThatChangedNothingStillLetsTheNextStepSlide) {
  Make(8);
  Bar->InitParm(5);  // head 2; a page further would show no picture
  Bar->NextPage();
  EXPECT_EQ(Bar->ViewImageBarPage().CurrentHeadMediaPicIndex, 2);
  Bar->NextImage(6);
  // The unchanged head must not block the slide; after it the head is 3.
  EXPECT_EQ(Bar->Waits.size(), 8u);
  EXPECT_EQ(Bar->CurrentHeadMediaPicIndex(), 3);
}

TEST_F(ImageBarControl, ClickingAThumbnailMovesOnlyTheFocus) {
  Make(10);
  Bar->InitParm(4);  // head 1: slot k shows picture k + 1
  View.Layouts.clear();
  // Slot 5 shows picture 6. Selecting it moves only the focus: the slots still show 1 to 7, while
  // CurrentHeadMediaPicIndex reports 3, the head that would centre picture 6.
  Bar->SelectImage(Bar->GetIndexItem(5));
  EXPECT_EQ(Bar->FocusIndex(), 5);
  EXPECT_EQ(Bar->CurrentMediaPicIndex(), 6);
  EXPECT_EQ(Bar->CurrentHeadMediaPicIndex(), 3);
  EXPECT_EQ(Bar->WorkState(), TWorkState::mSelectingImage);
  EXPECT_EQ(View.SlideSteps(), 0);
  EXPECT_EQ(Slots(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // The next step re-fills the strip around the new picture without sliding.
  Bar->NextImage(7);
  EXPECT_EQ(View.SlideSteps(), 0);
  EXPECT_EQ(Slots(), (std::vector<int>{4, 5, 6, 7, 8, 9, -1}));
  EXPECT_EQ(Bar->FocusIndex(), 3);
}

TEST_F(ImageBarControl, AnEmptySlotOrNoItemDoesNothing) {
  Make(2);
  Bar->InitParm(0);
  const std::size_t layouts = View.Layouts.size();
  // Slot 5 is empty with two pictures, and nullptr means no item. Neither may trigger a layout or
  // move the focus.
  Bar->SelectImage(Bar->GetIndexItem(5));
  Bar->SelectImage(nullptr);
  EXPECT_EQ(View.Layouts.size(), layouts);
  EXPECT_EQ(Bar->FocusIndex(), 1);
  EXPECT_EQ(Bar->CurrentMediaPicIndex(), 0);
}

TEST_F(ImageBarControl, NoListNoEndSignAndAnEmptyListNoneEither) {
  for (int count : {-1, 0}) {
    Make(count);
    Bar->InitParm(0);
    EXPECT_EQ(Slots(), std::vector<int>(7, -1)) << count;
  }
}

TEST_F(ImageBarControl, ThumbnailsAreAPlainStretchAndWhiteWithoutSize) {
  QImage wide(110, 20, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  wide.setPixelColor(0, 0, Qt::red);
  // The 110×20 image is stretched to 55×55 without keeping its aspect ratio.
  const QImage thumb = TControl::StretchViewImage(wide);
  EXPECT_EQ(thumb.size(), QSize(55, 55));
  EXPECT_EQ(thumb.pixelColor(54, 54), QColor(Qt::blue));
  // A null image still yields a 55×55 thumbnail, filled white.
  const QImage white = TControl::StretchViewImage(QImage());
  EXPECT_EQ(white.size(), QSize(55, 55));
  EXPECT_EQ(white.pixelColor(20, 20), QColor(Qt::white));
}

}  // namespace
