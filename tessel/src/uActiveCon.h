#pragma once

#include "uBindConProperty.h"
#include "uDragPoint.h"

#include <QPointer>
#include <QRect>

#include <array>
#include <functional>

namespace tessel {

// One selected control: its eight handles and the rectangles of its last
// move. The handles live under the control's parent widget; the record
// deletes them unless that parent has already taken them down.
class TActiveCon {
 public:
  using TDragPointMouseDown =
      std::function<void(TActiveCon& sender, TDragPoint& dragPoint, QMouseEvent& event)>;

  TActiveCon(TBindConProperty& aBindConProperty, TDragPointMouseDown aOnDragPointMouseDown);
  ~TActiveCon();
  TActiveCon(const TActiveCon&) = delete;
  TActiveCon& operator=(const TActiveCon&) = delete;

  TBindConProperty& BindConProperty() const { return FBindConProperty; }
  bool Activated() const { return FActivated; }
  TDragPoint* DragPoint(TDragPointKind kind) const {
    return FDragPoints[static_cast<size_t>(kind)];
  }

  // Live handles: resize handlers, resize cursors, all eight shown, black
  // corners. Only when the view is not locked and the control may be zoomed.
  void Activate(bool ViewLocked);
  // Four grey corner squares without handlers.
  void Deactivate();
  // Moves the handles around bounds (parent coordinates).
  void PlaceDragPoints(const QRect& bounds);

  QRect NewBounds;
  QRect ScreenOutline;

 private:
  void MakeLive();

  TBindConProperty& FBindConProperty;
  TDragPointMouseDown FOnDragPointMouseDown;
  bool FActivated = true;
  std::array<QPointer<TDragPoint>, csDragPointCount> FDragPoints;
};

}  // namespace tessel
