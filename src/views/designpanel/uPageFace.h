#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "entity/designed/uIPageFace.h"

// A page's panel on the design panel: a TPageContainer of its own that
// covers the design panel, or (for tests of the model) a container someone
// else owns.
class TPageFace : public IPageFace {
 public:
  // A new container on the design panel, hidden until the page is shown.
  explicit TPageFace(QWidget* aDesignPanel);
  // Over a container that stays its owner's.
  static std::unique_ptr<TPageFace> Over(QWidget* aContainer);
  ~TPageFace() override;
  TPageFace(const TPageFace&) = delete;
  TPageFace& operator=(const TPageFace&) = delete;

  QWidget* Container() const override { return FContainer.data(); }
  QSize Size() const override;
  void SetVisible(bool Visible) override;
  void SetBackground(const QImage& Picture, std::int32_t Color) override;
  int StackingIndexOf(const QWidget* Con) const override;

 private:
  TPageFace(QWidget* aContainer, bool aOwned) : FContainer(aContainer), FOwned(aOwned) {}

  QPointer<QWidget> FContainer;
  bool FOwned;
};
