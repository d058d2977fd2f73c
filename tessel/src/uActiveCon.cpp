/*
 * Builds and switches the resize handles of one selected control. The constructor creates one
 * handle per kind under the control's parent, makes them live, places them around the control's
 * geometry and shows them. Activate and Deactivate then flip between live handles (handlers,
 * resize cursors, black corners, edge handles shown) and grey corners with edge handles hidden.
 * FActivated starts true and keeps each switch from running twice. A mouse-down on a live handle
 * goes to the callback given at construction, with this record and the handle.
 */
#include "uActiveCon.h"

#include "uLaidOutCon.h"

#include <QWidget>

namespace tessel {

namespace {

Qt::CursorShape CursorOf(TDragPointKind kind) {
  switch (kind) {
    case TDragPointKind::TopLeft:
    case TDragPointKind::BottomRight:
      return Qt::SizeFDiagCursor;
    case TDragPointKind::BottomLeft:
    case TDragPointKind::TopRight:
      return Qt::SizeBDiagCursor;
    case TDragPointKind::LeftMiddle:
    case TDragPointKind::RightMiddle:
      return Qt::SizeHorCursor;
    case TDragPointKind::TopMiddle:
    case TDragPointKind::BottomMiddle:
      return Qt::SizeVerCursor;
  }
  // Reached only for a value outside the eight kinds.
  return Qt::ArrowCursor;
}

const QColor csActiveCornerColor = Qt::black;
const QColor csInactiveCornerColor = QColor(128, 128, 128);

}  // namespace

TActiveCon::TActiveCon(TBindConProperty& aBindConProperty,
                       TDragPointMouseDown aOnDragPointMouseDown)
    : FBindConProperty(aBindConProperty), FOnDragPointMouseDown(std::move(aOnDragPointMouseDown)) {
  QWidget* con = FBindConProperty.Con;
  QWidget* parent = con ? con->parentWidget() : nullptr;
  // A control without a parent is a window of its own: no place for handles.
  if (!parent) return;
  // Handle i gets kind i, so DragPoint(kind) indexes the array by the enum's value.
  for (int i = 0; i < csDragPointCount; ++i)
    FDragPoints[static_cast<size_t>(i)] = new TDragPoint(parent, static_cast<TDragPointKind>(i));
  MakeLive();
  PlaceDragPoints(con->geometry());
  for (const auto& point : FDragPoints) point->show();
}

TActiveCon::~TActiveCon() {
  // A QPointer reads null once the parent has deleted its handle, and deleting null does nothing.
  for (const auto& point : FDragPoints) delete point.data();
}

void TActiveCon::MakeLive() {
  for (const auto& point : FDragPoints) {
    if (!point) continue;
    point->OnMouseDown = [this](TDragPoint& dragPoint, QMouseEvent& event) {
      if (FOnDragPointMouseDown) FOnDragPointMouseDown(*this, dragPoint, event);
    };
    point->OnMouseMove = [](TDragPoint&, QMouseEvent&) {};
    point->OnMouseUp = [](TDragPoint&, QMouseEvent&) {};
    point->setCursor(CursorOf(point->Kind()));
    // Corners stay visible in both states and only change colour; Deactivate hides the edge
    // handles, so they are shown again here.
    if (TLayoutGeometry::IsCorner(point->Kind()))
      point->SetFillColor(csActiveCornerColor);
    else
      point->show();
  }
}

void TActiveCon::Activate(bool ViewLocked) {
  // The binding's LaidOutCon must be set; it is read without a check.
  if (ViewLocked || FActivated || !FBindConProperty.LaidOutCon->EnabledZoom) return;
  MakeLive();
  FActivated = true;
}

void TActiveCon::Deactivate() {
  if (!FActivated) return;
  for (const auto& point : FDragPoints) {
    if (!point) continue;
    point->OnMouseDown = nullptr;
    point->OnMouseMove = nullptr;
    point->OnMouseUp = nullptr;
    point->unsetCursor();
    if (TLayoutGeometry::IsCorner(point->Kind()))
      point->SetFillColor(csInactiveCornerColor);
    else
      point->hide();
  }
  FActivated = false;
}

void TActiveCon::PlaceDragPoints(const QRect& bounds) {
  for (const auto& point : FDragPoints) {
    if (!point) continue;
    point->TargetBounds = QRect(TLayoutGeometry::DragPointPos(point->Kind(), bounds),
                                QSize(csDragPointSize, csDragPointSize));
    point->setGeometry(point->TargetBounds);
  }
}

}  // namespace tessel
