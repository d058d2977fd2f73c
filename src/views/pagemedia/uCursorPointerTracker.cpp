/*
 * Links the mouse to the page's cursor media for as long as the tracker lives. The constructor
 * routes the cursor list's glyph into a button icon, shows the current cursor's button image,
 * turns on mouse tracking and installs an application-wide event filter. The filter turns enter,
 * move, press and release events into a panel-relative position with an inside flag and notifies
 * the current cursor media. The destructor removes the filter and the glyph callback, then marks
 * the pointer outside at its last position.
 */
#include "views/pagemedia/uCursorPointerTracker.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "entity/programme/uScenePageManager.h"

TCursorPointerTracker::TCursorPointerTracker(TScenePageManager& aManager, QWidget* aDesignPanel,
                                             QAbstractButton* aCursorButton)
    : Manager(aManager), FDesignPanel(aDesignPanel) {
  if (TPageMedia_CursorList* list = Manager.PageMedia_CursorList.get()) {
    // The callback captures a QPointer, so once the button is destroyed a new glyph is ignored
    // instead of touching a dead widget.
    QPointer<QAbstractButton> button = aCursorButton;
    list->ShowCursorGlyph = [button](const QPixmap& Glyph) {
      if (!button) return;
      button->setIcon(QIcon(Glyph));
      // The icon size follows the glyph, so the glyph is shown at its own size rather than at the
      // button's default icon size.
      button->setIconSize(Glyph.size());
    };
  }
  if (TPageMedia_Cursor* cursor = Manager.GetCurrentPageMediaCursor())
    cursor->DisplayCursorButtonImage();
  // Tracking lets the panel receive moves while no button is held.
  if (FDesignPanel) FDesignPanel->setMouseTracking(true);
  // The filter sees events of every object in the application, not only the panel's.
  QCoreApplication::instance()->installEventFilter(this);
}

TCursorPointerTracker::~TCursorPointerTracker() {
  // The application object may already be gone at shutdown, so its presence is checked first.
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  if (TPageMedia_CursorList* list = Manager.PageMedia_CursorList.get()) {
    list->ShowCursorGlyph = nullptr;
    list->ShowApplicationCursor(0);
    // The last position is kept but marked outside the panel.
    list->Pointer.SetPosition(list->Pointer.Position(), false);
  }
}

bool TCursorPointerTracker::isOnDesignPanel(const QWidget* Widget) const {
  // True for the panel itself or any descendant; false when there is no panel or no widget.
  return FDesignPanel && Widget && (Widget == FDesignPanel || FDesignPanel->isAncestorOf(Widget));
}

void TCursorPointerTracker::PointerMovedTo(const QPointF& GlobalPos) {
  TPageMedia_CursorList* list = Manager.PageMedia_CursorList.get();
  if (!list) return;
  if (!FDesignPanel) {
    // With no panel, the pointer is set to the origin and counted as outside.
    list->Pointer.SetPosition(QPoint(), false);
  } else {
    // E.g. panel at global (100,50), pointer at (130,70), gives (30,20); it counts as inside only
    // if the panel is visible and its rect contains that point.
    const QPoint inPanel = FDesignPanel->mapFromGlobal(GlobalPos).toPoint();
    list->Pointer.SetPosition(inPanel,
                              FDesignPanel->isVisible() && FDesignPanel->rect().contains(inPanel));
  }
  notifyCurrentCursor();
}

void TCursorPointerTracker::PointerLeft() {
  TPageMedia_CursorList* list = Manager.PageMedia_CursorList.get();
  if (!list) return;
  list->Pointer.SetPosition(list->Pointer.Position(), false);
  notifyCurrentCursor();
}

void TCursorPointerTracker::ToggleCursorModel() {
  if (TPageMedia_Cursor* cursor = Manager.GetCurrentPageMediaCursor()) cursor->SetCursorModel();
}

void TCursorPointerTracker::notifyCurrentCursor() {
  if (TPageMedia_Cursor* cursor = Manager.GetCurrentPageMediaCursor()) cursor->OnMouseMove();
}

bool TCursorPointerTracker::eventFilter(QObject* Watched, QEvent* Event) {
  // Events reach the filter once per widget they pass through; a single
  // position is what counts, so only widgets are looked at.
  auto* widget = qobject_cast<QWidget*>(Watched);
  if (!widget) return false;
  switch (Event->type()) {
    case QEvent::Enter:
      // Children of the panel get tracking on first entry, so that hovering over a child media
      // still produces moves.
      if (isOnDesignPanel(widget) && !widget->hasMouseTracking()) widget->setMouseTracking(true);
      PointerMovedTo(static_cast<QEnterEvent*>(Event)->globalPosition());
      break;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      PointerMovedTo(static_cast<QMouseEvent*>(Event)->globalPosition());
      break;
    case QEvent::Leave:
      // Leaving a child for its parent is followed by moves; leaving the
      // panel itself (or the window) has no position to offer.
      if (widget == FDesignPanel) PointerLeft();
      break;
    default:
      break;
  }
  // Always false: the filter only watches, and every event goes on to its widget.
  return false;
}
