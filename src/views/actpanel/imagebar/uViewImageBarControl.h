#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <chrono>
#include <functional>

#include "views/actpanel/imagebar/uIViewImageBarView.h"
#include "views/actpanel/imagebar/uViewImageBarItem.h"
#include "views/actpanel/imagebar/uViewImageBarPage.h"

// Which picture goes into which of the browse bar's seven slots. Slots 1 to
// 5 are visible, 0 and 6 lie just outside the bar so that a slide can bring
// one in; the picture in slot k is head + k. The current picture sits in
// the middle slot once the list allows it. Forward and backward steps slide
// the strip by one slot (an animation of ImageMoveCountTime steps of
// ImageMoveCycleTime ms), page commands show five pictures further without
// moving the current one, and after every step all seven slots are loaded
// again.
//
// Runs on the bar's worker thread and tells the controls through
// IViewImageBarView; the picture source (LoadImage, GetImagePath,
// GetMediaPicCount) is a descendant's. Nothing here touches a widget, so
// tests drive it directly.
class TViewImageBarControl {
 public:
  using TClock = std::chrono::steady_clock;

  static constexpr int ImageCount = 7;
  static constexpr int MidImageIndex = (ImageCount - 1) / 2;
  static constexpr int ViewImageCount = ImageCount - 2;
  static constexpr int ImageItemWidth = 55;
  static constexpr int ImageItemHeight = 55;
  static constexpr int ImageSpaceWidth = 8;
  static constexpr int ImageItemTop = 6;
  static constexpr int FocusImageBorderWidth = 4;
  static constexpr int Fast_ImageMoveCountTime = 6;
  static constexpr int Usually_ImagMoveCountTime = 8;
  static constexpr int Fast_ImageMoveCycleTime = 20;
  static constexpr int Usually_ImageMoveCycleTime = 50;
  // The fill of a slot that shows no picture.
  static constexpr QRgb ImageBackgroundColor = qRgb(30, 160, 160);

  explicit TViewImageBarControl(IViewImageBarView& aView);
  virtual ~TViewImageBarControl();
  TViewImageBarControl(const TViewImageBarControl&) = delete;
  TViewImageBarControl& operator=(const TViewImageBarControl&) = delete;

  // The picture source: a 55 x 55 thumbnail (null: none), the path, the
  // count (-1 without a list).
  virtual QImage LoadImage(int MediaIndex);
  virtual QString GetImagePath(int MediaIndex);
  virtual int GetMediaPicCount();

  // Rebuilds the strip around that picture.
  virtual void InitParm(int aCurrentMediaPicIndex);
  void NextImage(int aCurrentMediaPicIndex);
  void PreviousImage(int aCurrentMediaPicIndex);
  void NextPage();
  void PreviousPage();
  // The item in the clicked slot (nullptr: none).
  void SelectImage(const TViewImageBarItem* Item);

  // The item now in that slot, or nullptr.
  const TViewImageBarItem* GetIndexItem(int Slot) const;
  void UpdateViewImage(int aCurrentMediaPicIndex);
  void UpdateViewImage_HeadMediaIndex(int aHeadMediaPicIndex);
  // Focus on that slot, every panel in its slot.
  void SetViewImageBarPos(int Slot);
  void SetViewImageBarPos_ViewModel(int aCurrentMediaPicIndex);
  void HideImageFocus();
  // Several commands waiting: slide faster.
  void SetRunSpeed(bool IsFaster);
  void SetWorkState(TWorkState State);
  // The slide animations: one slot left (forward) or right (backward).
  void LeftMove();
  void RightMove();

  static int GetHeadMediaPicIndex_ViewModel(int aCurrentMediaPicIndex);
  static int FocusSlot_ViewModel(int aCurrentMediaPicIndex);
  // The head of that picture less the head of the page shown.
  int GetIndexOffSet(int aCurrentMediaPicIndex) const;
  bool IsFinalMedia(int aCurrentMediaPicIndex);
  // A plain stretch to 55 x 55 (the aspect is not kept); white for a
  // picture without size.
  static QImage StretchViewImage(const QImage& Picture);

  static QRect SlotRect(int Slot);
  static QRect FocusRect(int Slot);

  TWorkState WorkState() const { return FWorkState; }
  bool IsFinal() const { return FIsFinal; }
  int CurrentMediaPicIndex() const { return FCurrentMediaPicIndex; }
  int CurrentHeadMediaPicIndex() const { return FCurrentHeadMediaPicIndex; }
  int FocusIndex() const { return FFocusIndex; }
  int ImageMoveCountTime() const { return FImageMoveCountTime; }
  int ImageMoveCycleTime() const { return FImageMoveCycleTime; }
  const std::array<TViewImageBarItem, ImageCount>& ImageList() const { return FImageList; }
  const TViewImageBarPage& ViewImageBarPage() const { return FViewImageBarPage; }

  // The clock of the slide steps; the worker makes the wait end early when
  // it is terminated (WaitUntil false: the slide stops).
  std::function<TClock::time_point()> Now;
  std::function<bool(TClock::time_point)> WaitUntil;

 protected:
  // Draws the thumbnail of picture MediaIndex into the item and records it.
  virtual void UpdateViewItem(TViewImageBarItem& Item, int MediaIndex);

 private:
  void ResetItems();
  void Move(TImageMoveDirection Direction);
  TViewImageBarItem* ItemInSlot(int Slot);
  TViewImageBarLayout LayoutAt(int Shift, int FixedSlot) const;
  void AfterPageFlip();

  IViewImageBarView& FView;
  std::array<TViewImageBarItem, ImageCount> FImageList;
  TWorkState FWorkState = TWorkState::mIdle;
  bool FIsFinal = false;
  int FCurrentMediaPicIndex = 0;
  int FCurrentHeadMediaPicIndex = -1;
  int FFocusIndex = 1;
  int FImageMoveCountTime = Usually_ImagMoveCountTime;
  int FImageMoveCycleTime = Usually_ImageMoveCycleTime;
  TViewImageBarPage FViewImageBarPage{ViewImageCount};
};
