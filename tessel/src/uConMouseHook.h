#pragma once

#include <QObject>

class QWidget;

namespace tessel {

class TLaidOutConManagement;

// The event filter on bound controls and their hooked panel descendants. It
// takes every mouse button and move event of those controls (the control
// itself must not react in design mode, and a press passed on to the
// container would start a rubber band), hands a press on to the management,
// and tells it when a hooked control is destroyed.
class TConMouseHook : public QObject {
  Q_OBJECT
 public:
  explicit TConMouseHook(TLaidOutConManagement& aManagement) : FManagement(aManagement) {}

  void Hook(QWidget* con);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void OnDestroyed(QObject* obj);

 private:
  TLaidOutConManagement& FManagement;
};

}  // namespace tessel
