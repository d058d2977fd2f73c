#pragma once

namespace tessel {

class TSystem;

// Asks the host to delete the selected media; the host clears the selection
// and unbinds the deleted controls itself.
class TDeleteConsControl {
 public:
  explicit TDeleteConsControl(TSystem& aSys) : FSys(aSys) {}
  void Execute();

 private:
  TSystem& FSys;
};

}  // namespace tessel
