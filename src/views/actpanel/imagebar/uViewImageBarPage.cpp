/*
 * Keeps the paging state of the browse bar. The head (the picture in slot 0) moves by
 * ViewImageCount per page command while the current picture stays put, and SetImageFocus then
 * tells which slot holds that picture.
 */
#include "views/actpanel/imagebar/uViewImageBarPage.h"

void TViewImageBarPage::Init(int aCurrentMediaPicIndex, int aCurrentHeadMediaPicIndex) {
  PageIndex = 0;
  CurrentMediaPicIndex = aCurrentMediaPicIndex;
  CurrentHeadMediaPicIndex = aCurrentHeadMediaPicIndex;
  IsFliped = false;
  IsFocusPage = true;
}

int TViewImageBarPage::GetCurrentHeadMediaPicIndex(TFlipPageState State) const {
  return State == TFlipPageState::mNextPage ? CurrentHeadMediaPicIndex + ViewImageCount
                                            : CurrentHeadMediaPicIndex - ViewImageCount;
}

bool TViewImageBarPage::NextPage(int aMediaPicCount) {
  MediaPicCount = aMediaPicCount;
  const int head = GetCurrentHeadMediaPicIndex(TFlipPageState::mNextPage);
  // At least one picture stays visible in slot 1.
  IsFliped = head <= MediaPicCount - 2 && head != CurrentHeadMediaPicIndex;
  if (IsFliped) {
    CurrentHeadMediaPicIndex = head;
    ++PageIndex;
  }
  return IsFliped;
}

bool TViewImageBarPage::PreviousPage() {
  const int head = GetCurrentHeadMediaPicIndex(TFlipPageState::mPreviousPage);
  IsFliped = false;
  // Head -1 is the first page, with picture 0 in slot 1. Example with ViewImageCount 5: head 4
  // goes back to -1, and head 2 gives -3, which the next branch clamps to -1.
  if (head >= -1 && head != CurrentHeadMediaPicIndex) {
    CurrentHeadMediaPicIndex = head;
    IsFliped = true;
  } else if (head >= -ViewImageCount && head <= -2) {
    // Less than a page back: the first page.
    CurrentHeadMediaPicIndex = -1;
    IsFliped = true;
  }
  if (IsFliped) --PageIndex;
  return IsFliped;
}

int TViewImageBarPage::SetImageFocus() {
  const int head = CurrentHeadMediaPicIndex;
  // The current picture is on the page when it lies in slots 1..ViewImageCount. For example, head
  // -1 and current 2 give slot 3.
  IsFocusPage = head < CurrentMediaPicIndex && CurrentMediaPicIndex <= head + ViewImageCount;
  return IsFocusPage ? CurrentMediaPicIndex - head : -1;
}
