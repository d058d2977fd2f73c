#pragma once

#include <QImage>
#include <array>

// Where every panel of the bar sits after one move, by item Id.
struct TViewImageBarLayout {
  std::array<int, 7> ItemLeft{};
  // The slot each item counts as being in (the frame reports it on a click).
  std::array<int, 7> ItemIndex{};
  int FocusLeft = 0;
};

// What the browse-bar controller asks of the bar's controls. The controller
// runs on the bar's worker thread: an implementation hands every call to
// the GUI thread, in call order.
class IViewImageBarView {
 public:
  virtual ~IViewImageBarView() = default;

  // Moves all panels and the focus frame in one batch.
  virtual void ApplyLayout(const TViewImageBarLayout& Layout) = 0;
  virtual void ShowImageFocus(bool Visible) = 0;
  // Item Id shows Thumb, or the background colour when Thumb is null, or
  // the end sign when MediaIndex is the end sign's.
  virtual void UpdateItemImage(int Id, int MediaIndex, const QImage& Thumb) = 0;
};
