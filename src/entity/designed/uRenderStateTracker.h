#pragma once

#include <QObject>

class TRenderStateMedia;

// Watches a media's controls on the design panel and keeps its render state
// in step: a move or resize refreshes the geometry, a restack makes every
// media of the page re-read its place in the stacking order. Lives on the
// GUI thread with the controls.
class TRenderStateTracker : public QObject {
 public:
  explicit TRenderStateTracker(TRenderStateMedia& aMedia) : FMedia(aMedia) {}

  void Watch(QObject* Control);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  TRenderStateMedia& FMedia;
};
