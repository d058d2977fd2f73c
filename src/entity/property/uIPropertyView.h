#pragma once

#include <QPoint>
#include <memory>

class QObject;
class QWidget;
class TDesignedMedia;
class TMediaData;
class TPropertyView;

// The property panel as the rest of the program reaches it (kept by the
// entity layer). UI thread only.
class IPropertyView {
 public:
  virtual ~IPropertyView() = default;

  // Shows a media's bag, switching to the view its PropertyViewClassName
  // names (reused while the kind stays the same).
  virtual void ReadMediaData(const std::shared_ptr<TMediaData>& MediaData) = 0;
  // Stores the action panel in the current view; returns that view
  // (nullptr when there is none). The action panel is not owned.
  virtual TPropertyView* BindMediaActPanel(QObject* MediaActPanel) = 0;
  // The designed media of the bag shown; nullptr without a view or a bag.
  virtual TDesignedMedia* GetCurrentDesignedMedia() = 0;
  // A mouse press anywhere in the program (screen coordinates, and the
  // widget under it): ends an edit in the grid when the press lies outside.
  virtual void OnMouseClick(const QPoint& ScreenPoint, QWidget* Window) = 0;
};
