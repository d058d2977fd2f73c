#pragma once

namespace tessel {

class TSystem;

// Aligning the selection inside the container (RangeStyle 0..7).
class TRangeCon {
 public:
  explicit TRangeCon(TSystem& aSys) : FSys(aSys) {}
  void Execute(int RangeStyle);

 private:
  TSystem& FSys;
};

}  // namespace tessel
