#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include "common/components/persist/uPersistentObject.h"

class TPageMedia_CursorList;

// The presentation cursor of one page: whether it is on and which cursor
// (counted from 1) it shows. Stored as "IsCursorModel" and "CurrentIndex".
//
// While the mode is on and the mouse is over the design panel the cursor is
// active: the application shows it instead of the arrow and the recorded
// frames show it at the mouse position. The mode and the number change on
// the GUI thread; the sampling thread reads what it needs through
// SampledState, which the GUI thread keeps current.
class TPageMedia_Cursor : public TPersistentObject {
 public:
  // The answer of the cursor window.
  enum class TSelectResult { Ok, Disable, Cancel };
  struct TSelection {
    TSelectResult Result = TSelectResult::Cancel;
    int CursorNumber = 1;  // with Ok: the chosen number
  };
  // Shows the cursor window preset with a number and returns the choice.
  using TAskCursor = std::function<TSelection(const TPageMedia_CursorList&, int Preset)>;

  // What the frames need of the cursor.
  struct TSampledState {
    bool IsCursorState = false;
    int CursorIndex = 0;
  };

  explicit TPageMedia_Cursor(TPageMedia_CursorList* aCursorList)
      : PageMedia_CursorList(aCursorList) {}
  const char* ClassName() const override { return "TPageMedia_Cursor"; }

  bool FIsCursorModel = false;
  std::int32_t FCurrentIndex = 1;
  // Active now: the mode is on and the mouse is over the design panel.
  bool IsCursorState = false;
  bool OldIsCursorState = false;
  TPageMedia_CursorList* const PageMedia_CursorList;

  bool IsCursorModel() const { return FIsCursorModel; }
  // Sets the mode, re-evaluates the pointer and updates the button picture.
  void SetCursorModel(bool aIsCursorModel);
  // Toggles the mode (the F2 key).
  void SetCursorModel() { SetCursorModel(!FIsCursorModel); }
  // The button "光标(F2)": asks for a cursor; Ok chooses it and switches the
  // mode on, Disable switches the mode off, Cancel changes nothing.
  void SelectCursor(const TAskCursor& Ask);
  // After every mouse move. Callers reach the cursor through
  // IScenePage::GetCurrentPageMediaCursor, which gives none while a project
  // loads, so moves during a load are ignored there.
  void OnMouseMove();
  // The application cursor follows IsCursorState.
  void SetCursor();
  // The cursor number to use: FCurrentIndex when it names an installed
  // cursor, otherwise 1.
  int GetCurrentCursor() const;
  void Reset() { SetCursorModel(false); }
  // The 16 x 16 picture of the cursor button: "Disable.ico" while the mode
  // is off, the chosen cursor while it is on; a missing file leaves the
  // button as it is.
  void DisplayCursorButtonImage();
  bool IsMouseInDesignPanel() const;

  // Any thread.
  TSampledState SampledState() const;

 protected:
  void DeclareProperties(TPropertyList& List) const override;

 private:
  void publishState();

  mutable std::mutex FStateLock;
  TSampledState FSampledState;  // under FStateLock
};
