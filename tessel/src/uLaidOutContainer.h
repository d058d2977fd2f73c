#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

namespace tessel {

class TSystem;

// The current container: its mouse events drive the rubber band; it keeps the
// z-order snapshot of its child controls and the rubber-band rectangle.
class TLaidOutContainer : public QObject {
  Q_OBJECT
 public:
  TLaidOutContainer(TSystem& aSys, QWidget* ALaidOutContainer);
  ~TLaidOutContainer() override;

  QWidget* Container() const { return FContainer; }
  // The new container's mouse events are taken over; the previous one is let go.
  void SetContainer(QWidget* ALaidOutContainer);

  // The container's direct child controls, bottom first; the library's own
  // handles and outline overlay are not among them.
  void UpdateZOrderConsList();
  int GetConZOrder(const QWidget* Con) const;

  // The container's rectangle on screen.
  QRect ScreenRect() const;

  QRect SelectionRect;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TSystem& FSys;
  QPointer<QWidget> FContainer;
  // Identities only; never dereferenced.
  std::vector<const QWidget*> FZOrderList;
};

}  // namespace tessel
