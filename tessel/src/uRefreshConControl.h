#pragma once

class QWidget;

namespace tessel {

class TSystem;

// The host moved or sized a selected control itself: put it there and let
// its handles follow.
class TRefreshConControl {
 public:
  explicit TRefreshConControl(TSystem& aSys) : FSys(aSys) {}
  void Execute(QWidget* con, int Left, int Top, int Right, int Bottom);

 private:
  TSystem& FSys;
};

}  // namespace tessel
