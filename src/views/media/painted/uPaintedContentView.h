#pragma once

#include <QTimer>
#include <QWidget>

class IPaintedContent;

// The content control of a media that paints itself (IPaintedContent): it
// shows what the media's next frame shows, and while the media moves it
// repaints on the media's own interval.
class TPaintedContentView : public QWidget {
 public:
  TPaintedContentView(IPaintedContent& aContent, QWidget* Parent);

  // The media's content changed: repaint, and keep repainting while it
  // moves.
  void Refresh();

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  void OnTick();

  IPaintedContent& FContent;
  QTimer FTimer;
};
