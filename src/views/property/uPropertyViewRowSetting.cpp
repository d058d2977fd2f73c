/*
 * Static helpers that turn one grid row into one kind of row and fill in its caption, hint, range,
 * handler and value. The kinds are category, button edit, colour, spin, combo or text box, and
 * track bar. The views call them while reading a bag, and nothing is kept between calls. Most take
 * a ParentRow only so a debug-build assert can check that the row already sits under it.
 */
#include "views/property/uPropertyViewRowSetting.h"

#include <QTreeWidgetItem>
#include <cassert>

// A null ParentRow passes for any row. The casts to void keep release builds, where assert expands
// to nothing, from warning about unused parameters.
void TPropertyViewRowSetting::CheckParent(TPropertyGridRow* Row, TPropertyGridRow* ParentRow) {
  // A row's parent is fixed when the view adds it; the builder only checks
  // that the view asks for the same one.
  assert(!ParentRow || Row->Item()->parent() == ParentRow->Item());
  (void)Row;
  (void)ParentRow;
}

void TPropertyViewRowSetting::SetCategory(TPropertyGridRow* Row, const QString& Caption,
                                          bool IsExpanded, TPropertyGridRow* ParentRow,
                                          bool IsRecurse) {
  CheckParent(Row, ParentRow);
  Row->SetKind(TPropertyRowKind::Category);
  Row->SetCaption(Caption);
  Row->SetHint(Caption);
  Row->SetExpanded(IsExpanded, false);
  // This call runs after the first one and passes false, with IsRecurse applied only here. The row
  // therefore ends collapsed, as the class comment says.
  Row->SetExpanded(false, IsRecurse);
}

void TPropertyViewRowSetting::SetButtonEdit(TPropertyGridRow* Row, const QString& Caption,
                                            bool IsReadOnly, TButtonClick OnButtonClick,
                                            const QString& Hint, const QVariant& Value) {
  Row->SetKind(TPropertyRowKind::ButtonEdit);
  // An empty Caption or Hint keeps the row's existing text. The value is always stored as text, so
  // a QVariant holding 42 becomes "42".
  if (!Caption.isEmpty()) Row->SetCaption(Caption);
  if (!Hint.isEmpty()) Row->SetHint(Hint);
  Row->SetReadOnly(IsReadOnly);
  // Replaces any handler the row had from a previous read.
  Row->OnButtonClick = std::move(OnButtonClick);
  Row->SetValue(Value.toString());
}

void TPropertyViewRowSetting::SetButtonEdit_Color(TPropertyGridRow* Row, const QString& Caption,
                                                  TPropertyGridRow* ParentRow, int Color,
                                                  const QString& Hint) {
  CheckParent(Row, ParentRow);
  Row->SetKind(TPropertyRowKind::Color);
  Row->SetCaption(Caption);
  Row->SetHint(Hint);
  // The colour goes in as a plain int with no range check.
  Row->SetValue(Color);
}

void TPropertyViewRowSetting::SetSpinEdit(TPropertyGridRow* Row, const QString& Caption,
                                          bool IsFocusable, TPropertyGridRow* ParentRow,
                                          qint64 MaxValue, qint64 MinValue, TValidate OnValidate,
                                          const QString& Hint, const QVariant& Value) {
  CheckParent(Row, ParentRow);
  Row->SetKind(TPropertyRowKind::SpinEdit);
  Row->SetCaption(Caption);
  Row->SetHint(Hint);
  // The parameters arrive as MaxValue then MinValue, and SetRange takes them the other way round.
  // A view passing (4096, 0) gets the range 0..4096.
  Row->SetRange(MinValue, MaxValue);
  Row->SetFocusable(IsFocusable);
  // This validator is the only handler a spin row gets. The views pass their ValidateHandler,
  // which clamps rejected numbers to this range.
  Row->OnValidate = std::move(OnValidate);
  Row->SetValue(Value.toString());
}

void TPropertyViewRowSetting::SetComboBox(TPropertyGridRow* Row, const QString& Caption,
                                          TValueChanged OnEditValueChanged, bool IsReadOnly,
                                          TPropertyGridRow* ParentRow, const QString& Value,
                                          const QStringList& Items, const QString& Hint) {
  CheckParent(Row, ParentRow);
  // With no items, the row is a plain text box and is always editable, whatever IsReadOnly says.
  // With items and an empty Value, the first item shows: items {"是","否"} with Value "" display
  // "是".
  Row->SetKind(Items.isEmpty() ? TPropertyRowKind::TextEdit : TPropertyRowKind::ComboBox);
  Row->SetCaption(Caption);
  Row->SetHint(Hint);
  Row->SetReadOnly(Items.isEmpty() ? false : IsReadOnly);
  Row->SetItems(Items);
  Row->OnEditValueChanged = std::move(OnEditValueChanged);
  Row->SetValue(!Items.isEmpty() && Value.isEmpty() ? Items.first() : Value);
}

void TPropertyViewRowSetting::SetTrackBar(TPropertyGridRow* Row, const QString& Caption,
                                          bool IsFocusable, TPropertyGridRow* ParentRow, int Max,
                                          int Min, const QString& Hint, const QVariant& Value) {
  CheckParent(Row, ParentRow);
  Row->SetKind(TPropertyRowKind::TrackBar);
  Row->SetCaption(Caption);
  Row->SetHint(Hint);
  Row->SetRange(Min, Max);
  Row->SetFocusable(IsFocusable);
  // The value is converted through text to int, so text that is not a number gives 0.
  Row->SetValue(Value.toString().toInt());
}
