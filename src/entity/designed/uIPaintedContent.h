#pragma once

class QImage;

// A media whose design-panel face shows exactly what its next frame will
// show: the face asks it to paint its content and repaints on its own while
// the content moves (a scrolling text, a running transition).
class IPaintedContent {
 public:
  virtual ~IPaintedContent() = default;

  // Paints the content into Target (the content's size, premultiplied ARGB
  // cleared to transparent, so a see-through media lets the page show).
  virtual void PaintContent(QImage& Target) = 0;
  // How often the face repaints by itself now, in ms; 0: only when the
  // media says its content changed.
  virtual int RepaintInterval() const = 0;
};
