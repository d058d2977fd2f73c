#pragma once

#include <QSize>
#include <cstdint>

class QImage;
class QWidget;

// A page's panel on the design panel, as the model sees it: the container
// its media's controls live on. Made by the design link when the program has
// a design panel; the page owns it.
class IPageFace {
 public:
  virtual ~IPageFace() = default;

  // The container widget (opaque to the model: handed to the layout library
  // and to the media faces).
  virtual QWidget* Container() const = 0;
  virtual QSize Size() const = 0;
  virtual void SetVisible(bool Visible) = 0;
  // The whiteboard's look: the picture when there is one, else the colour
  // (0x00BBGGRR or a system colour).
  virtual void SetBackground(const QImage& Picture, std::int32_t Color) = 0;
  // Where a control lies among the container's controls, bottom first; -1
  // for a control that is not on it.
  virtual int StackingIndexOf(const QWidget* Con) const = 0;
};
