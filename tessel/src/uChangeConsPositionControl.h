#pragma once

namespace tessel {

class TSystem;

// Tells the host that the selected controls moved or changed size.
class TChangeConsPositionControl {
 public:
  explicit TChangeConsPositionControl(TSystem& aSys) : FSys(aSys) {}
  void Execute();

 private:
  TSystem& FSys;
};

}  // namespace tessel
