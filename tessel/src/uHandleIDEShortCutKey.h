#pragma once

namespace tessel {

class TSystem;

// The key commands: Shift/Ctrl+arrows move, Alt+arrows resize, Ctrl+A
// selects all, Delete asks the host to delete. A combination counts when all
// its keys are held at a key press, whichever key that press is for.
class THandleIDEShortCutKey {
 public:
  explicit THandleIDEShortCutKey(TSystem& aSys) : FSys(aSys) {}

  void OnKeyPress();
  // The delete command; a request while the host is still deleting is dropped.
  void ShortCutKey_Delete();
  void ShortCutKey_Ctrl_A();

 private:
  bool Held(int modifier, int key) const;
  bool FocusInContainer() const;
  void TakeFocus();

  TSystem& FSys;
  bool FDeleting = false;
};

}  // namespace tessel
