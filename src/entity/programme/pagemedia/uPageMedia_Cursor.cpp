/*
 * Runs the page's presentation cursor. The mode and the chosen number decide whether the
 * application shows that cursor, and the button's glyph follows the mode. Every change of state is
 * copied under FStateLock for the sampling thread.
 */
#include "entity/programme/pagemedia/uPageMedia_Cursor.h"

#include <QPainter>
#include <QPixmap>

#include "common/components/persist/uPropertyList.h"
#include "entity/programme/pagemedia/uCursorFile.h"
#include "entity/programme/pagemedia/uPageMedia_CursorList.h"

namespace {
constexpr int kGlyphSize = 16;
}

void TPageMedia_Cursor::SetCursorModel(bool aIsCursorModel) {
  FIsCursorModel = aIsCursorModel;
  // Re-evaluating the pointer here switches the application cursor at once, without waiting for a
  // mouse move.
  OnMouseMove();
  DisplayCursorButtonImage();
}

void TPageMedia_Cursor::SelectCursor(const TAskCursor& Ask) {
  if (!Ask || !PageMedia_CursorList) return;
  const TSelection choice = Ask(*PageMedia_CursorList, FCurrentIndex);
  switch (choice.Result) {
    case TSelectResult::Ok:
      FCurrentIndex = choice.CursorNumber;
      SetCursorModel(true);
      // Needed when the cursor was already active: OnMouseMove would then see no change and would
      // not show the new number.
      SetCursor();
      break;
    case TSelectResult::Disable:
      SetCursorModel(false);
      break;
    case TSelectResult::Cancel:
      break;
  }
}

bool TPageMedia_Cursor::IsMouseInDesignPanel() const {
  return PageMedia_CursorList && PageMedia_CursorList->Pointer.IsInDesignPanel();
}

void TPageMedia_Cursor::OnMouseMove() {
  IsCursorState = FIsCursorModel && IsMouseInDesignPanel();
  // Only a change in the active state switches the application cursor; moves within the panel
  // leave it alone.
  if (IsCursorState != OldIsCursorState) SetCursor();
  OldIsCursorState = IsCursorState;
  publishState();
}

void TPageMedia_Cursor::SetCursor() {
  if (PageMedia_CursorList)
    PageMedia_CursorList->ShowApplicationCursor(IsCursorState ? GetCurrentCursor() : 0);
  publishState();
}

int TPageMedia_Cursor::GetCurrentCursor() const {
  // Without a list, cursor 1 is used.
  return PageMedia_CursorList ? PageMedia_CursorList->GetCurrentCursor(FCurrentIndex) : 1;
}

void TPageMedia_Cursor::DisplayCursorButtonImage() {
  if (!PageMedia_CursorList || !PageMedia_CursorList->ShowCursorGlyph) return;
  // The list's file index counts from 0, so cursor number 3 uses file 2.
  const QString path = FIsCursorModel ? PageMedia_CursorList->GetFilePath(GetCurrentCursor() - 1)
                                      : PageMedia_CursorList->GetDisableCursorPath();
  const TCursorPicture picture = TCursorFile::Load(path);
  if (picture.isNull()) return;
  QPixmap glyph(kGlyphSize, kGlyphSize);
  glyph.fill(Qt::transparent);
  {
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, kGlyphSize, kGlyphSize), picture.Image);
  }
  PageMedia_CursorList->ShowCursorGlyph(glyph);
}

TPageMedia_Cursor::TSampledState TPageMedia_Cursor::SampledState() const {
  std::lock_guard lock(FStateLock);
  return FSampledState;
}

void TPageMedia_Cursor::publishState() {
  // Computed before the lock is taken, so FStateLock is held only for the copy.
  const TSampledState state{IsCursorState, GetCurrentCursor()};
  std::lock_guard lock(FStateLock);
  FSampledState = state;
}

void TPageMedia_Cursor::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  List.Boolean("IsCursorModel", &TPageMedia_Cursor::FIsCursorModel);
  List.Integer("CurrentIndex", &TPageMedia_Cursor::FCurrentIndex);
}
