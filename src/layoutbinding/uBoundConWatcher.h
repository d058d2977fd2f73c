#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Follows the controls bound to the layout library: when one is moved or
// resized by anything but the library itself (a property row, a refresh
// from the model), the library is told, so its selection handles stay
// around the control.
class TBoundConWatcher : public QObject {
 public:
  using TRefresh = std::function<void(QWidget* Con)>;
  explicit TBoundConWatcher(TRefresh aRefresh) : FRefresh(std::move(aRefresh)) {}

  void Watch(QWidget* Con);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TRefresh FRefresh;
  bool FRefreshing = false;
};
