#pragma once

#include <memory>

#include "entity/designed/uIPageFace.h"

class QWidget;
class TDesignedMedia;

// What the pages need of the program's window while there is one: the design
// panel their containers fill, and the layout library that edits the
// controls of the current page's container. The view layer provides it once
// the library is bound; without it (the command line, model tests)
// pages have no container and nothing is bound.
class IPageDesignLink {
 public:
  virtual ~IPageDesignLink() = default;

  virtual QWidget* DesignPanel() const = 0;
  // A new page's panel on the design panel, hidden until the page is shown.
  virtual std::unique_ptr<IPageFace> CreatePageFace() = 0;
  // The library edits the controls on this container from now on.
  virtual void SetContainer(QWidget* Container) = 0;
  // Binds a media's control (the media keeps the library's handle).
  virtual void AddDragCon(QWidget* Con, TDesignedMedia* DesignedMedia) = 0;
  virtual void ClearActiveCon() = 0;
  virtual void ClearLaidOutCon() = 0;
  // Frees the action panel (the page's media are leaving the panel).
  virtual void InitActPanel() = 0;
};
