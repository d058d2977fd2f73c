#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;
class TScenePageManager;

// Follows the mouse for the presentation cursor, on the GUI thread: every
// mouse event anywhere in the application updates the pointer position (in
// design-panel client coordinates) that the sampling thread reads, and tells
// the current page's cursor, which then shows or hides itself. (F2 belongs
// to the design-time key handling, which toggles the mode through
// ToggleCursorModel's page cursor.)
//
// The design panel's widgets get mouse tracking when the mouse enters them,
// so that plain moves over the panel arrive as events at all.
//
// Installs itself as an application event filter for its lifetime; it must
// go before the scene-page manager.
class TCursorPointerTracker : public QObject {
  Q_OBJECT
 public:
  TCursorPointerTracker(TScenePageManager& aManager, QWidget* aDesignPanel,
                        QAbstractButton* aCursorButton = nullptr);
  ~TCursorPointerTracker() override;

  // A mouse event at this global position (what the filter does with one).
  void PointerMovedTo(const QPointF& GlobalPos);
  // The mouse left the design panel without a position (left the window).
  void PointerLeft();
  // F2.
  void ToggleCursorModel();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  bool isOnDesignPanel(const QWidget* Widget) const;
  void notifyCurrentCursor();

  TScenePageManager& Manager;
  QPointer<QWidget> FDesignPanel;
};
