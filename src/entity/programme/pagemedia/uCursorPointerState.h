#pragma once

#include <QPoint>
#include <mutex>

// Where the mouse pointer is, as the GUI thread last saw it in a mouse
// event: in design-panel client coordinates, and whether it is over the
// design panel. The sampling thread reads it from here and never asks the
// windowing system, which belongs to the GUI thread.
class TCursorPointerState {
 public:
  void SetPosition(const QPoint& aPanelPos, bool aIsInDesignPanel) {
    std::lock_guard lock(FLock);
    FPanelPos = aPanelPos;
    FIsInDesignPanel = aIsInDesignPanel;
  }
  QPoint Position() const {
    std::lock_guard lock(FLock);
    return FPanelPos;
  }
  bool IsInDesignPanel() const {
    std::lock_guard lock(FLock);
    return FIsInDesignPanel;
  }

 private:
  mutable std::mutex FLock;
  QPoint FPanelPos;
  bool FIsInDesignPanel = false;
};
