#include "entity/programme/pagemedia/uPageMedia_Cursor.h"

#include "common/components/persist/uPropertyList.h"
#include "entity/programme/pagemedia/uPageMedia_CursorList.h"

void TPageMedia_Cursor::SetCursorModel(bool aIsCursorModel) {
  FIsCursorModel = aIsCursorModel;
  if (!FIsCursorModel) IsCursorState = false;
}

int TPageMedia_Cursor::GetCurrentCursor() const {
  return PageMedia_CursorList ? PageMedia_CursorList->GetCurrentCursor(FCurrentIndex) : 1;
}

void TPageMedia_Cursor::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  List.Boolean("IsCursorModel", &TPageMedia_Cursor::FIsCursorModel);
  List.Integer("CurrentIndex", &TPageMedia_Cursor::FCurrentIndex);
}
