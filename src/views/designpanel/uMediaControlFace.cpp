/*
 * Binds a designed media to the widgets that show it. An event filter on the bound control and the
 * content turns their moves, resizes, reparenting and restacking into calls on the media, while
 * the geometry, stacking, visibility and zoom methods act on the bound control. SetControls
 * installs the filter and StopFollowing removes it, and the protected constructor lets a subclass
 * call SetControls once its widgets exist. Controls are held through QPointer, so a control
 * destroyed elsewhere reads as null.
 */
#include "views/designpanel/uMediaControlFace.h"

#include <QEvent>
#include <algorithm>

#include "common/uSystem.h"
#include "entity/designed/uDesignedMedia.h"
#include "layoutbinding/uILayOutConDLL.h"
#include "views/ideedit/uDesignOperation.h"

TMediaControlFace::TMediaControlFace(TDesignedMedia& aMedia) : Media(aMedia) {}

TMediaControlFace::TMediaControlFace(TDesignedMedia& aMedia, QWidget* aBindCon, QWidget* aMediaCon,
                                     bool aOwnsControls)
    : Media(aMedia) {
  SetControls(aBindCon, aMediaCon, aOwnsControls);
}

TMediaControlFace::~TMediaControlFace() {
  StopFollowing();
  // Deleting the bound control also deletes a content that is its child; if the control is already
  // gone, data() is null and the delete does nothing.
  if (FOwnsControls) delete FBindCon.data();
}

void TMediaControlFace::SetControls(QWidget* aBindCon, QWidget* aMediaCon, bool aOwnsControls) {
  // Filters on a previous pair of controls are removed first, so the media never follows two pairs
  // at once.
  StopFollowing();
  FBindCon = aBindCon;
  // A null content means the bound control is its own content.
  FMediaCon = aMediaCon ? aMediaCon : aBindCon;
  FOwnsControls = aOwnsControls;
  if (FBindCon) FBindCon->installEventFilter(this);
  // The filter is installed once when both are the same widget, so each event reaches it only
  // once.
  if (FMediaCon && FMediaCon != FBindCon) FMediaCon->installEventFilter(this);
  FFollowing = true;
}

void TMediaControlFace::StopFollowing() {
  if (!FFollowing) return;
  FFollowing = false;
  if (FBindCon) FBindCon->removeEventFilter(this);
  if (FMediaCon) FMediaCon->removeEventFilter(this);
}

QRect TMediaControlFace::BindRect() const {
  return FBindCon ? FBindCon->geometry() : QRect();
}

QRect TMediaControlFace::MediaConRect() const {
  const QRect bindRect = BindRect();
  if (!FMediaCon || FMediaCon == FBindCon) return bindRect;
  // The content's geometry is relative to the bound control, so it is shifted by the bound
  // control's top-left into the container's coordinates; for example, content at (5,5) in a
  // control at (100,40) gives (105,45).
  return FMediaCon->geometry().translated(bindRect.topLeft());
}

int TMediaControlFace::StackingIndex() const {
  // A control without a parent counts as the lowest, 0, instead of -1.
  return std::max(SiblingStackingIndex(FBindCon.data()), 0);
}

int TMediaControlFace::SiblingStackingIndex(const QWidget* Con) {
  const QWidget* parent = Con ? Con->parentWidget() : nullptr;
  if (!parent) return -1;
  int order = 0;
  for (const QObject* child : parent->children()) {
    const auto* widget = qobject_cast<const QWidget*>(child);
    // Only non-window child widgets are counted, so non-widget children and top-level windows
    // parented here don't shift the index.
    if (!widget || widget->isWindow()) continue;
    if (widget == Con) return order;
    ++order;
  }
  return -1;
}

void TMediaControlFace::SetBindRect(const QRect& Rect) {
  if (FBindCon) FBindCon->setGeometry(Rect);
}

void TMediaControlFace::SetZoomable(bool Zoomable) {
  ILayOutConDLL* dll =
      Sys && Sys->FDesignObject ? Sys->FDesignObject->_ILayOutConDLL.get() : nullptr;
  // Zoom is switched only when the layout library is reachable through the global design object
  // and the media has a laid-out control.
  if (!dll || !Media.LaidOutCon) return;
  if (Zoomable)
    dll->EnableZoomLaidOutCon(Media.LaidOutCon);
  else
    dll->DisableZoomLaidOutCon(Media.LaidOutCon);
}

void TMediaControlFace::Raise() {
  if (FBindCon) FBindCon->raise();
}

void TMediaControlFace::SetVisible(bool Visible) {
  if (FBindCon) FBindCon->setVisible(Visible);
}

bool TMediaControlFace::eventFilter(QObject* Watched, QEvent* Event) {
  // Events that arrive after StopFollowing pass on without reaching the media.
  if (FFollowing) {
    switch (Event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::ParentChange:
        Media.OnFaceMoved();
        break;
      case QEvent::ZOrderChange:
        Media.OnFaceRestacked();
        break;
      default:
        break;
    }
  }
  // The filter never consumes an event.
  return QObject::eventFilter(Watched, Event);
}
