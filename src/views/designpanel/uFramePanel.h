#pragma once

#include <QWidget>
#include <functional>

class TFrameBorder;

// The outer panel of a framed media on the page container: it carries the
// content inset by the border and paints the border around it. It paints
// nothing else, so what lies beneath shows through wherever neither the
// border nor the content paints (Qt composes sibling widgets).
//
// The layout library recognises a frame panel by its class name and hooks
// the content inside it, so a click on the content selects the media.
class TFramePanel : public QWidget {
  Q_OBJECT
 public:
  TFramePanel(QWidget* Parent, const TFrameBorder& aFrameBorder);

  // Raised after the panel was resized: the frame re-lays its content.
  std::function<void()> OnMediaFrameSize;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  const TFrameBorder& FFrameBorder;
};
