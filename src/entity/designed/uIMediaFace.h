#pragma once

#include <QRect>

class QWidget;

// A media's controls on a design panel, as the model sees them. The view
// layer makes them (through the page manager's face registry) when the page
// is on a design panel; without one (the command line, model tests) a media
// has no face and is placed from its model alone.
//
// The model never touches a widget: it asks the face for geometry and
// stacking, and tells it to move, show, hide or repaint. The face tells the
// media back through TDesignedMedia's OnFace* calls when the user moves,
// resizes or restacks a control.
class IMediaFace {
 public:
  virtual ~IMediaFace() = default;

  // The control bound to the layout library. The model only hands it on
  // (to the layout library, to the view layer); it never dereferences it.
  virtual QWidget* BindCon() const = 0;
  // The bound control's rectangle on the page.
  virtual QRect BindRect() const = 0;
  // The content's rectangle on the page (inside the border, if any).
  virtual QRect MediaConRect() const = 0;
  // The control's place among the page's controls, bottom first.
  virtual int StackingIndex() const = 0;

  virtual void SetBindRect(const QRect& Rect) = 0;
  // To the top of the page's controls.
  virtual void Raise() = 0;
  virtual void SetVisible(bool Visible) = 0;
  // The border changed: lay the content inside it again and repaint.
  virtual void RefreshFrame() {}
  // What the content shows changed (picture, text, colours): repaint it.
  virtual void RefreshContent() {}
  // Whether the layout library may resize the control by its handles.
  virtual void SetZoomable(bool) {}
  // In-place editing, for a kind that has it.
  virtual void BeginEditing() {}
  virtual void EndEditing() {}
};
