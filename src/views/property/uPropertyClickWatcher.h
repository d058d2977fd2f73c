#pragma once

#include <QObject>

class IPropertyView;

// Passes every mouse press of the application to IPropertyView::OnMouseClick,
// so that pressing anywhere outside the grid (the design panel, which takes
// no focus itself) posts the value being edited. Install it once on the
// application object; it does not consume the press.
class TPropertyClickWatcher : public QObject {
  Q_OBJECT
 public:
  TPropertyClickWatcher(IPropertyView* aPropertyView, QObject* parent = nullptr);

  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  IPropertyView* FPropertyView;
};
