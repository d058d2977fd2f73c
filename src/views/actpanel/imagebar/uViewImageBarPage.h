#pragma once

#include "views/actpanel/imagebar/uViewImageBarItem.h"

// The page the browse bar shows after the page buttons: five pictures
// further on or back, without changing the current picture. Head is the
// picture index of slot 0.
class TViewImageBarPage {
 public:
  explicit TViewImageBarPage(int aViewImageCount) : ViewImageCount(aViewImageCount) {}

  void Init(int aCurrentMediaPicIndex, int aCurrentHeadMediaPicIndex);
  // Both return whether the page changed (IsFliped).
  bool NextPage(int aMediaPicCount);
  bool PreviousPage();
  // The head the page command would go to.
  int GetCurrentHeadMediaPicIndex(TFlipPageState State) const;
  // The slot of the current picture on the page shown, or -1 when it is
  // not on it; sets IsFocusPage.
  int SetImageFocus();

  int PageIndex = 0;
  int CurrentMediaPicIndex = 0;
  const int ViewImageCount;
  int MediaPicCount = 0;
  bool IsFliped = false;
  bool IsFocusPage = true;
  int CurrentHeadMediaPicIndex = -1;
};
