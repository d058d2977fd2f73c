/*
 * Drives the seven-slot browse strip. Each TViewImageBarItem keeps its Id, while its Index names
 * the slot it occupies now, and slides rotate those Index values rather than reorder FImageList.
 * Step commands set the focus, may animate a slide through Move, which pushes one layout per frame
 * to the view, and then reload all slots from the head index through UpdateViewItem. FWorkState
 * keeps the previous command so that a step can tell whether it follows a page flip or a click.
 * The base picture source yields no pictures; a descendant supplies them.
 */
#include "views/actpanel/imagebar/uViewImageBarControl.h"

#include <thread>

// By default each wait really sleeps until its deadline and returns true, so the slide always
// continues; the worker thread replaces WaitUntil.
TViewImageBarControl::TViewImageBarControl(IViewImageBarView& aView)
    : Now([] { return TClock::now(); }),
      WaitUntil([](TClock::time_point Deadline) {
        std::this_thread::sleep_until(Deadline);
        return true;
      }),
      FView(aView) {
  // Item i starts in slot i.
  ResetItems();
}

TViewImageBarControl::~TViewImageBarControl() = default;

QImage TViewImageBarControl::LoadImage(int /*MediaIndex*/) {
  return {};
}

QString TViewImageBarControl::GetImagePath(int /*MediaIndex*/) {
  return {};
}

int TViewImageBarControl::GetMediaPicCount() {
  return 0;
}

// Slot k starts at -55 + 63k: slot 0 at -55 lies left of the bar, slot 1 at 8, slot 6 at 323.
QRect TViewImageBarControl::SlotRect(int Slot) {
  return QRect(-ImageItemWidth + (ImageItemWidth + ImageSpaceWidth) * Slot, ImageItemTop,
               ImageItemWidth, ImageItemHeight);
}

QRect TViewImageBarControl::FocusRect(int Slot) {
  const int b = FocusImageBorderWidth;
  // For slot 3 this gives a frame at left 130, 63 pixels wide.
  return SlotRect(Slot).adjusted(-b, -b, b, b);
}

int TViewImageBarControl::GetHeadMediaPicIndex_ViewModel(int aCurrentMediaPicIndex) {
  // Example: picture 5 has head 2, so slot 3 holds picture 5. Picture 1 gives head -1 and sits in
  // slot 2, the slot FocusSlot_ViewModel returns for it.
  return aCurrentMediaPicIndex < MidImageIndex ? -1 : aCurrentMediaPicIndex - MidImageIndex;
}

int TViewImageBarControl::FocusSlot_ViewModel(int aCurrentMediaPicIndex) {
  return aCurrentMediaPicIndex < MidImageIndex ? aCurrentMediaPicIndex + 1 : MidImageIndex;
}

int TViewImageBarControl::GetIndexOffSet(int aCurrentMediaPicIndex) const {
  return GetHeadMediaPicIndex_ViewModel(aCurrentMediaPicIndex) -
         FViewImageBarPage.CurrentHeadMediaPicIndex;
}

bool TViewImageBarControl::IsFinalMedia(int aCurrentMediaPicIndex) {
  // With no pictures, only index -1 matches.
  return aCurrentMediaPicIndex == GetMediaPicCount() - 1;
}

QImage TViewImageBarControl::StretchViewImage(const QImage& Picture) {
  if (Picture.isNull()) {
    QImage white(ImageItemWidth, ImageItemHeight, QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
  }
  // A thumbnail that is already 55 x 55 is used as it is; any other is stretched without keeping
  // its aspect.
  QImage thumb = Picture.size() == QSize(ImageItemWidth, ImageItemHeight)
                     ? Picture
                     : Picture.scaled(ImageItemWidth, ImageItemHeight, Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation);
  return thumb.convertToFormat(QImage::Format_RGB32);
}

void TViewImageBarControl::ResetItems() {
  for (int i = 0; i < ImageCount; ++i) {
    TViewImageBarItem& item = FImageList[std::size_t(i)];
    item.Id = i;
    item.Index = i;
    // Slot 0 starts at media -1, matching the head of -1 that holds before the strip has slid.
    item.MediaIndex = i - 1;
    item.ImagePath.clear();
  }
}

TViewImageBarItem* TViewImageBarControl::ItemInSlot(int Slot) {
  for (TViewImageBarItem& item : FImageList)
    if (item.Index == Slot) return &item;
  return nullptr;
}

const TViewImageBarItem* TViewImageBarControl::GetIndexItem(int Slot) const {
  for (const TViewImageBarItem& item : FImageList)
    if (item.Index == Slot) return &item;
  return nullptr;
}

TViewImageBarLayout TViewImageBarControl::LayoutAt(int Shift, int FixedSlot) const {
  TViewImageBarLayout layout;
  for (const TViewImageBarItem& item : FImageList) {
    // The item in FixedSlot stays put during a slide so that it does not travel further out of the
    // bar. FixedSlot -1 matches no slot and so places every panel at its home slot.
    const int shift = item.Index == FixedSlot ? 0 : Shift;
    layout.ItemLeft[std::size_t(item.Id)] = SlotRect(item.Index).left() + shift;
    layout.ItemIndex[std::size_t(item.Id)] = item.Index;
  }
  // The focus frame moves with the panels; a shift of 0 returns it to FFocusIndex.
  layout.FocusLeft = FocusRect(FFocusIndex).left() + Shift;
  return layout;
}

void TViewImageBarControl::SetRunSpeed(bool IsFaster) {
  FImageMoveCountTime = IsFaster ? Fast_ImageMoveCountTime : Usually_ImagMoveCountTime;
  FImageMoveCycleTime = IsFaster ? Fast_ImageMoveCycleTime : Usually_ImageMoveCycleTime;
}

void TViewImageBarControl::SetWorkState(TWorkState State) {
  if (State == TWorkState::mFlipingPage && FWorkState != TWorkState::mFlipingPage)
    FViewImageBarPage.Init(FCurrentMediaPicIndex, FCurrentHeadMediaPicIndex);
  FWorkState = State;
}

void TViewImageBarControl::SetViewImageBarPos(int Slot) {
  FFocusIndex = Slot;
  FView.ApplyLayout(LayoutAt(0, -1));
  FView.ShowImageFocus(true);
}

void TViewImageBarControl::SetViewImageBarPos_ViewModel(int aCurrentMediaPicIndex) {
  SetViewImageBarPos(FocusSlot_ViewModel(aCurrentMediaPicIndex));
}

void TViewImageBarControl::HideImageFocus() {
  FView.ShowImageFocus(false);
}

void TViewImageBarControl::Move(TImageMoveDirection Direction) {
  const bool left = Direction == TImageMoveDirection::vLeft;
  const int steps = FImageMoveCountTime;
  const auto cycle = std::chrono::milliseconds(FImageMoveCycleTime);
  for (int i = 1; i <= steps; ++i) {
    const TClock::time_point start = Now();
    // Integer fractions of the 63-pixel pitch: at 8 steps, step 1 shifts 7 and step 4 shifts 31.
    // The final step rotates the slots instead.
    const int shift = i * (ImageItemWidth + ImageSpaceWidth) / steps;
    if (i == steps) {
      // The panel pushed out on one side comes in on the other.
      for (TViewImageBarItem& item : FImageList) {
        // Left: slot 0 wraps to 6 and the others drop by one. Right is the mirror image.
        if (left)
          item.Index = item.Index == 0 ? ImageCount - 1 : item.Index - 1;
        else
          item.Index = item.Index == ImageCount - 1 ? 0 : item.Index + 1;
      }
      FView.ApplyLayout(LayoutAt(0, -1));
    } else {
      FView.ApplyLayout(left ? LayoutAt(-shift, 0) : LayoutAt(shift, ImageCount - 1));
    }
    // Each step waits until its own start plus the cycle, so drawing time is included: 8 x 50 ms
    // is about 400 ms, and fast speed, 6 x 20 ms, about 120 ms. A false wait returns at once
    // without rotating the slots.
    if (!WaitUntil(start + cycle)) return;
  }
}

void TViewImageBarControl::LeftMove() {
  Move(TImageMoveDirection::vLeft);
}

void TViewImageBarControl::RightMove() {
  Move(TImageMoveDirection::vRight);
}

void TViewImageBarControl::UpdateViewItem(TViewImageBarItem& Item, int MediaIndex) {
  // Indexes outside the list get NoMediaIndex and a null image, which the view shows as
  // background.
  const bool inList = MediaIndex >= 0 && MediaIndex < GetMediaPicCount();
  const QImage thumb = inList ? LoadImage(MediaIndex) : QImage();
  Item.MediaIndex = inList ? MediaIndex : TViewImageBarItem::NoMediaIndex;
  Item.ImagePath = inList ? GetImagePath(MediaIndex) : QString();
  FView.UpdateItemImage(Item.Id, Item.MediaIndex, thumb);
}

void TViewImageBarControl::UpdateViewImage_HeadMediaIndex(int aHeadMediaPicIndex) {
  const int count = GetMediaPicCount();
  TViewImageBarItem* finalItem = nullptr;
  for (int slot = 0; slot < ImageCount; ++slot) {
    TViewImageBarItem* item = ItemInSlot(slot);
    if (!item) continue;
    if (finalItem) {
      // The end sign's slot and those behind it show nothing.
      item->MediaIndex = TViewImageBarItem::NoMediaIndex;
      item->ImagePath.clear();
      FView.UpdateItemImage(item->Id, item->MediaIndex, QImage());
      continue;
    }
    UpdateViewItem(*item, aHeadMediaPicIndex + slot);
    // The end sign follows the last picture when that slot is visible.
    if (count > 0 && aHeadMediaPicIndex + slot == count - 1 && slot + 1 < ImageCount - 1)
      finalItem = ItemInSlot(slot + 1);
  }
  if (finalItem) {
    finalItem->MediaIndex = TViewImageBarItem::FinalSignMediaIndex;
    FView.UpdateItemImage(finalItem->Id, finalItem->MediaIndex, QImage());
  }
}

void TViewImageBarControl::UpdateViewImage(int aCurrentMediaPicIndex) {
  FCurrentMediaPicIndex = aCurrentMediaPicIndex;
  FCurrentHeadMediaPicIndex = GetHeadMediaPicIndex_ViewModel(aCurrentMediaPicIndex);
  UpdateViewImage_HeadMediaIndex(FCurrentHeadMediaPicIndex);
}

void TViewImageBarControl::InitParm(int aCurrentMediaPicIndex) {
  // Speed and home slots are reset first, so the layout pushed by the focus call places every
  // panel at its home slot.
  SetRunSpeed(false);
  ResetItems();
  SetViewImageBarPos_ViewModel(aCurrentMediaPicIndex);
  UpdateViewImage(aCurrentMediaPicIndex);
}

void TViewImageBarControl::NextImage(int aCurrentMediaPicIndex) {
  const TWorkState old = FWorkState;
  SetWorkState(TWorkState::mFlipingPic);
  SetViewImageBarPos_ViewModel(aCurrentMediaPicIndex);
  // Once the last picture came in by a slide, forward steps only re-fill
  // the strip until a backward step.
  if (aCurrentMediaPicIndex >= MidImageIndex && !FIsFinal && old != TWorkState::mSelectingImage &&
      (old != TWorkState::mFlipingPage || GetIndexOffSet(aCurrentMediaPicIndex) == 1)) {
    // The strip slides only once the current picture can sit in the middle slot, not right after a
    // click, and after a page flip only when the new head is one past the page's head. Reaching
    // the last picture sets FIsFinal, which stops further slides.
    LeftMove();
    if (IsFinalMedia(aCurrentMediaPicIndex)) FIsFinal = true;
  }
  UpdateViewImage(aCurrentMediaPicIndex);
}

void TViewImageBarControl::PreviousImage(int aCurrentMediaPicIndex) {
  const TWorkState old = FWorkState;
  SetWorkState(TWorkState::mFlipingPic);
  // Any backward step lifts the final state.
  FIsFinal = false;
  SetViewImageBarPos_ViewModel(aCurrentMediaPicIndex);
  // From picture 2 on: stepping back from 3 to 2 moves the head from 0 to -1, which is one slot to
  // the right.
  if (aCurrentMediaPicIndex >= MidImageIndex - 1 && old != TWorkState::mSelectingImage &&
      (old != TWorkState::mFlipingPage || GetIndexOffSet(aCurrentMediaPicIndex) == -1))
    RightMove();
  UpdateViewImage(aCurrentMediaPicIndex);
}

void TViewImageBarControl::AfterPageFlip() {
  HideImageFocus();
  UpdateViewImage_HeadMediaIndex(FViewImageBarPage.CurrentHeadMediaPicIndex);
  // A negative slot leaves the focus hidden.
  const int slot = FViewImageBarPage.SetImageFocus();
  if (slot >= 0) SetViewImageBarPos(slot);
}

void TViewImageBarControl::NextPage() {
  SetWorkState(TWorkState::mFlipingPage);
  // When the page reports no flip, the strip and focus are left as they are.
  if (FViewImageBarPage.NextPage(GetMediaPicCount())) AfterPageFlip();
}

void TViewImageBarControl::PreviousPage() {
  SetWorkState(TWorkState::mFlipingPage);
  if (FViewImageBarPage.PreviousPage()) AfterPageFlip();
}

void TViewImageBarControl::SelectImage(const TViewImageBarItem* Item) {
  // The state changes even when the click hits nothing, so the next step does not slide.
  SetWorkState(TWorkState::mSelectingImage);
  // An empty slot does nothing; the end sign is the media's to handle.
  if (!Item || Item->MediaIndex < 0) return;
  SetViewImageBarPos(Item->Index);
  FCurrentMediaPicIndex = Item->MediaIndex;
  // The strip is not reloaded here; the next step does that.
  FCurrentHeadMediaPicIndex = GetHeadMediaPicIndex_ViewModel(Item->MediaIndex);
}
