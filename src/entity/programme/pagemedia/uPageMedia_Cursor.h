#pragma once

#include <cstdint>

#include "common/components/persist/uPersistentObject.h"

class TPageMedia_CursorList;

// The presentation cursor of one page: whether it is on and which cursor
// (counted from 1) it shows. Stored as "IsCursorModel" and "CurrentIndex".
class TPageMedia_Cursor : public TPersistentObject {
 public:
  explicit TPageMedia_Cursor(const TPageMedia_CursorList* aCursorList)
      : PageMedia_CursorList(aCursorList) {}
  const char* ClassName() const override { return "TPageMedia_Cursor"; }

  bool FIsCursorModel = false;
  std::int32_t FCurrentIndex = 1;
  // Active now: the mode is on and the mouse is over the design panel.
  bool IsCursorState = false;
  bool OldIsCursorState = false;
  const TPageMedia_CursorList* const PageMedia_CursorList;

  bool IsCursorModel() const { return FIsCursorModel; }
  void SetCursorModel(bool aIsCursorModel);
  void SetCursorModel() { SetCursorModel(!FIsCursorModel); }
  // The cursor number to use: FCurrentIndex when it names an installed
  // cursor, otherwise 1.
  int GetCurrentCursor() const;
  void Reset() { SetCursorModel(false); }

 protected:
  void DeclareProperties(TPropertyList& List) const override;
};
