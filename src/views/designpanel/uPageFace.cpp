#include "views/designpanel/uPageFace.h"

#include <QImage>
#include <QPalette>

#include "common/components/drawing/uColorRef.h"
#include "views/designpanel/uMediaControlFace.h"
#include "views/designpanel/uPageContainer.h"

TPageFace::TPageFace(QWidget* aDesignPanel)
    : FContainer(new TPageContainer(aDesignPanel)), FOwned(true) {}

std::unique_ptr<TPageFace> TPageFace::Over(QWidget* aContainer) {
  return std::unique_ptr<TPageFace>(new TPageFace(aContainer, false));
}

TPageFace::~TPageFace() {
  // The design panel may have taken its children with it already.
  if (FOwned) delete FContainer.data();
}

QSize TPageFace::Size() const {
  if (!FContainer) return QSize();
  // A container of our own covers its design panel, but a hidden panel's
  // new size reaches it only once shown: the panel's size is the page's.
  if (FOwned && FContainer->parentWidget()) return FContainer->parentWidget()->size();
  return FContainer->size();
}

void TPageFace::SetVisible(bool Visible) {
  if (FContainer) FContainer->setVisible(Visible);
}

void TPageFace::SetBackground(const QImage& Picture, std::int32_t Color) {
  if (!FContainer) return;
  QPalette palette = FContainer->palette();
  if (Picture.isNull())
    palette.setBrush(QPalette::Window, TColorRef::ToQColor(Color));
  else
    palette.setBrush(QPalette::Window, QBrush(Picture));
  FContainer->setPalette(palette);
  FContainer->setAutoFillBackground(true);
  FContainer->update();
}

int TPageFace::StackingIndexOf(const QWidget* Con) const {
  return TMediaControlFace::SiblingStackingIndex(Con);
}
