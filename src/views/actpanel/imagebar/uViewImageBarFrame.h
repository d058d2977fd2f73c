#pragma once

#include <QFrame>
#include <QLabel>
#include <array>
#include <functional>

#include "views/actpanel/imagebar/uIViewImageBarView.h"

// The image browse bar's controls: seven thumbnail slots (panels holding
// stretched images), the focus frame around the current one, and the
// end-sign picture. The controller works on its worker thread; every call
// it makes here is handed to the GUI thread and carried out there in the
// order it was made, so a slide's steps arrive in order and on time.
class TViewImageBarFrame : public QFrame, public IViewImageBarView {
  Q_OBJECT
 public:
  static constexpr int SlotCount = 7;
  // A click on a slot: the slot it sits in and the picture it shows
  // (-1 none, -2 the end sign).
  using TOnImageClick = std::function<void(int Index, int MediaIndex)>;

  explicit TViewImageBarFrame(QWidget* Parent = nullptr);

  // IViewImageBarView (any thread).
  void ApplyLayout(const TViewImageBarLayout& Layout) override;
  void ShowImageFocus(bool Visible) override;
  void UpdateItemImage(int Id, int MediaIndex, const QImage& Thumb) override;

  TOnImageClick OnImageClick;

  // What item Id's panel shows now, as last told.
  int ItemIndex(int Id) const { return FItemIndex[std::size_t(Id)]; }
  int ItemMediaIndex(int Id) const { return FItemMediaIndex[std::size_t(Id)]; }
  // The image of the panel in that slot (nullptr: none).
  QLabel* ImageInSlot(int Slot) const;
  QFrame* Panel(int Id) const { return FPanels[std::size_t(Id)]; }
  QLabel* Image(int Id) const { return FImages[std::size_t(Id)]; }
  QWidget* pnlImage_Focus() const { return FpnlImage_Focus; }
  QLabel* FinalImage() const { return FFinalImage; }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void DoApplyLayout(const TViewImageBarLayout& Layout);
  void DoUpdateItemImage(int Id, int MediaIndex, const QImage& Thumb);
  int IdOf(QObject* Object) const;

  std::array<QFrame*, SlotCount> FPanels{};
  std::array<QLabel*, SlotCount> FImages{};
  QLabel* FpnlImage_Focus = nullptr;
  QLabel* FFinalImage = nullptr;
  std::array<int, SlotCount> FItemIndex{};
  std::array<int, SlotCount> FItemMediaIndex{};
};
