/*
 * Each row drives one grid line. SetKind builds a widget editor for column 1 and records every
 * signal connection, so ReleaseEditor can cut them before the widget goes. Values come in through
 * SetValue, which only shows them. They go out through Post, which stores the value, marks the row
 * modified, runs OnEditValueChanged when the value differs and finally tells the grid. Text-like
 * editors set FPending while the user types, and PostEditor posts only then, sending number rows
 * through range checks and OnValidate.
 */
#include "views/property/uPropertyGridRow.h"

#include <algorithm>
#include <climits>

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidgetItem>

#include "views/property/uPropertyButtonEdit.h"
#include "views/property/uPropertyColorBox.h"
#include "views/property/uPropertyGrid.h"
#include "views/property/uPropertySpinBox.h"

namespace {

// What a one-line text box shows for a text with line breaks.
QString OneLine(const QString& Text) {
  // CRLF and lone CR are first reduced to LF so each break becomes exactly one arrow symbol:
  // "a\r\nb" shows as a↵b, not with two arrows.
  QString shown = Text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  shown.replace(QLatin1Char('\n'), QChar(0x21B5));
  return shown;
}

bool HasLineBreak(const QString& Text) {
  return Text.contains(QLatin1Char('\n')) || Text.contains(QLatin1Char('\r'));
}

}  // namespace

TPropertyGridRow::TPropertyGridRow(TPropertyGrid* aGrid, QTreeWidgetItem* aItem)
    : FGrid(aGrid), FItem(aItem) {}

TPropertyGridRow::~TPropertyGridRow() {
  ReleaseEditor();
}

QString TPropertyGridRow::Caption() const {
  return FItem->text(0);
}

void TPropertyGridRow::SetCaption(const QString& aCaption) {
  FItem->setText(0, aCaption);
}

void TPropertyGridRow::SetHint(const QString& aHint) {
  FHint = aHint;
  FItem->setToolTip(0, aHint);
  FItem->setToolTip(1, aHint);
  if (FEditor) FEditor->setToolTip(aHint);
}

void TPropertyGridRow::SetKind(TPropertyRowKind aKind) {
  // Rebuilding is skipped only when the kind is unchanged and either an editor exists or the kind
  // needs none, so a row lacking the editor for its kind still gets one.
  if (FKind == aKind &&
      (FEditor || aKind == TPropertyRowKind::Category || aKind == TPropertyRowKind::None))
    return;
  ReleaseEditor();
  FKind = aKind;
  // Category rows get no editor, only a bold caption spanning both columns.
  if (FKind == TPropertyRowKind::Category) {
    QFont bold = FItem->font(0);
    bold.setBold(true);
    FItem->setFont(0, bold);
    FItem->setFirstColumnSpanned(true);
    return;
  }
  BuildEditor();
}

void TPropertyGridRow::ReleaseEditor() {
  for (const auto& connection : FConnections) QObject::disconnect(connection);
  FConnections.clear();
  // Connections are cut before the item widget is removed, so nothing the editor emits while going
  // away reaches this row; a detached item has no tree to remove it from.
  if (FEditor && FItem->treeWidget()) FItem->treeWidget()->removeItemWidget(FItem, 1);
  FEditor = nullptr;
  // Typing held in a discarded editor must never be posted later.
  FPending = false;
}

void TPropertyGridRow::BuildEditor() {
  QWidget* editor = nullptr;
  switch (FKind) {
    case TPropertyRowKind::ButtonEdit: {
      auto* box = new TPropertyButtonEdit;
      FConnections.push_back(
          QObject::connect(box->Edit(), &QLineEdit::textEdited, box, [this] { FPending = true; }));
      FConnections.push_back(QObject::connect(box->Edit(), &QLineEdit::editingFinished, box,
                                              [this] { PostEditor(); }));
      FConnections.push_back(QObject::connect(box->Button(), &QToolButton::clicked, box, [this] {
        // The handler is copied before the call because running it may replace this row's
        // handlers.
        const auto handler = OnButtonClick;
        if (handler) handler(this, 0);
      }));
      editor = box;
      break;
    }
    case TPropertyRowKind::TextEdit: {
      auto* edit = new QLineEdit;
      FConnections.push_back(
          QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { FPending = true; }));
      FConnections.push_back(
          QObject::connect(edit, &QLineEdit::editingFinished, edit, [this] { PostEditor(); }));
      editor = edit;
      break;
    }
    case TPropertyRowKind::Color: {
      auto* box = new TPropertyColorBox;
      FConnections.push_back(QObject::connect(box, &TPropertyColorBox::ColorChosen, box,
                                              [this](std::int32_t value) { Post(value); }));
      editor = box;
      break;
    }
    case TPropertyRowKind::SpinEdit: {
      auto* spin = new TPropertySpinBox;
      // Typing is tracked on the spin box's inner line edit, whose textEdited fires only for user
      // input.
      FConnections.push_back(QObject::connect(spin->findChild<QLineEdit*>(), &QLineEdit::textEdited,
                                              spin, [this] { FPending = true; }));
      FConnections.push_back(QObject::connect(spin, &QAbstractSpinBox::editingFinished, spin,
                                              [this] { PostEditor(); }));
      // Steps from arrows, wheel or keys post at once rather than waiting for focus to leave.
      FConnections.push_back(QObject::connect(spin, &TPropertySpinBox::Stepped, spin, [this] {
        FPending = true;
        PostEditor();
      }));
      editor = spin;
      break;
    }
    case TPropertyRowKind::ComboBox: {
      auto* combo = new QComboBox;
      FConnections.push_back(QObject::connect(combo, &QComboBox::activated, combo,
                                              [this, combo] { Post(combo->currentText()); }));
      editor = combo;
      break;
    }
    case TPropertyRowKind::TrackBar: {
      auto* slider = new QSlider(Qt::Horizontal);
      slider->setTickPosition(QSlider::NoTicks);
      slider->setPageStep(1);
      slider->setStyleSheet(QStringLiteral(
          "QSlider::handle:horizontal { background: #2060d0; width: 10px; margin: -4px 0; }"
          "QSlider::groove:horizontal { height: 4px; background: #c0c0c0; }"));
      // Dragging posts once, at release; clicks and keys post each step.
      FConnections.push_back(
          QObject::connect(slider, &QSlider::valueChanged, slider, [this, slider](int value) {
            if (!slider->isSliderDown()) Post(value);
          }));
      FConnections.push_back(QObject::connect(slider, &QSlider::sliderReleased, slider,
                                              [this, slider] { Post(slider->value()); }));
      editor = slider;
      break;
    }
    // These kinds leave FEditor null, so the row stays without an editor.
    case TPropertyRowKind::None:
    case TPropertyRowKind::Category:
      return;
  }
  FEditor = editor;
  FEditor->setToolTip(FHint);
  FEditor->setAutoFillBackground(true);
  // The editor is attached only when the item is already in a tree; AddRow creates every grid item
  // inside the tree.
  if (FItem->treeWidget()) FItem->treeWidget()->setItemWidget(FItem, 1, FEditor);
  // Settings come before the value, because ShowValue depends on the range, the combo items and
  // the read-only state.
  ApplyEditorSettings();
  ShowValue();
}

void TPropertyGridRow::SetReadOnly(bool aReadOnly) {
  FReadOnly = aReadOnly;
  ApplyEditorSettings();
  ShowValue();
}

void TPropertyGridRow::SetFocusable(bool aFocusable) {
  FFocusable = aFocusable;
  ApplyEditorSettings();
}

void TPropertyGridRow::SetRange(qint64 aMin, qint64 aMax) {
  FMin = aMin;
  // A reversed range collapses to one value: SetRange(10, 5) stores 10..10.
  FMax = std::max(aMin, aMax);
  ApplyEditorSettings();
}

void TPropertyGridRow::SetItems(const QStringList& aItems) {
  FItems = aItems;
  ApplyEditorSettings();
  ShowValue();
}

void TPropertyGridRow::ApplyEditorSettings() {
  if (!FEditor) return;
  FEditor->setFocusPolicy(FFocusable ? Qt::StrongFocus : Qt::NoFocus);
  if (auto* spin = qobject_cast<TPropertySpinBox*>(FEditor)) {
    const QSignalBlocker blocker(spin);
    // The 64-bit range is clamped to int for QSpinBox; the default FMax of 2147483647 is INT_MAX
    // itself.
    spin->setRange(int(std::clamp<qint64>(FMin, INT_MIN, INT_MAX)),
                   int(std::clamp<qint64>(FMax, INT_MIN, INT_MAX)));
    if (!FFocusable) spin->findChild<QLineEdit*>()->setFocusPolicy(Qt::NoFocus);
  } else if (auto* slider = qobject_cast<QSlider*>(FEditor)) {
    const QSignalBlocker blocker(slider);
    slider->setRange(int(FMin), int(FMax));
  } else if (auto* combo = qobject_cast<QComboBox*>(FEditor);
             combo && !qobject_cast<TPropertyColorBox*>(FEditor)) {
    const QSignalBlocker blocker(combo);
    // The items are rebuilt from FItems on every settings change, with signals blocked so clearing
    // and refilling raise nothing.
    combo->setEditable(!FReadOnly);
    combo->clear();
    combo->addItems(FItems);
    // The dynamic property marks a line edit as already wired, so repeated settings calls add only
    // one editingFinished connection per line edit. NoInsert keeps Enter from appending the typed
    // text to the list.
    if (combo->lineEdit() && !combo->lineEdit()->property("rowConnected").toBool()) {
      combo->lineEdit()->setProperty("rowConnected", true);
      combo->setInsertPolicy(QComboBox::NoInsert);
      FConnections.push_back(
          QObject::connect(combo->lineEdit(), &QLineEdit::editingFinished, combo, [this, combo] {
            // Only typed text that differs from the stored value is posted, so leaving the box
            // unchanged posts nothing.
            if (combo->currentText() != ValueString()) Post(combo->currentText());
          }));
    }
  } else if (auto* box = qobject_cast<TPropertyButtonEdit*>(FEditor)) {
    // The inner edit, which takes the typing, gets the same focus policy as the outer box.
    box->Edit()->setFocusPolicy(FFocusable ? Qt::StrongFocus : Qt::NoFocus);
  }
}

void TPropertyGridRow::SetValue(const QVariant& aValue) {
  FValue = aValue;
  // A value read from a bag is not a user edit, so both the modified and the pending marks are
  // cleared.
  FModified = false;
  FPending = false;
  ShowValue();
}

void TPropertyGridRow::ShowValue() {
  if (!FEditor) return;
  const QString text = FValue.toString();
  if (auto* box = qobject_cast<TPropertyButtonEdit*>(FEditor)) {
    QLineEdit* edit = box->Edit();
    const QSignalBlocker blocker(edit);
    // Typing is limited to MaxEditLength characters, but a longer text read
    // from the bag is shown whole. A text with line breaks cannot be edited
    // on one line without losing them: it is edited through the button.
    edit->setMaxLength(std::max<int>(MaxEditLength, int(text.size())));
    edit->setReadOnly(FReadOnly || HasLineBreak(text));
    edit->setText(HasLineBreak(text) ? OneLine(text) : text);
    edit->setCursorPosition(0);
  } else if (auto* edit = qobject_cast<QLineEdit*>(FEditor)) {
    const QSignalBlocker blocker(edit);
    edit->setMaxLength(std::max<int>(MaxEditLength, int(text.size())));
    edit->setReadOnly(FReadOnly || HasLineBreak(text));
    edit->setText(HasLineBreak(text) ? OneLine(text) : text);
    edit->setCursorPosition(0);
  } else if (auto* color = qobject_cast<TPropertyColorBox*>(FEditor)) {
    color->SetColorValue(FValue.toInt());
  } else if (auto* spin = qobject_cast<TPropertySpinBox*>(FEditor)) {
    bool ok = false;
    const qint64 number = FValue.toLongLong(&ok);
    // Numbers are clamped for display only: 500 with range 0..100 shows 100 while FValue stays
    // 500. A value that is no integer is shown as raw text.
    if (ok) {
      spin->SetValueQuietly(int(std::clamp<qint64>(number, FMin, FMax)));
    } else {
      const QSignalBlocker blocker(spin);
      spin->findChild<QLineEdit*>()->setText(text);
    }
  } else if (auto* slider = qobject_cast<QSlider*>(FEditor)) {
    const QSignalBlocker blocker(slider);
    slider->setValue(FValue.toInt());
  } else if (auto* combo = qobject_cast<QComboBox*>(FEditor)) {
    const QSignalBlocker blocker(combo);
    // An exact text match selects the item. An editable combo shows unknown text as edit text, and
    // a fixed one shows no selection.
    const int index = combo->findText(text);
    if (index >= 0) {
      combo->setCurrentIndex(index);
    } else if (combo->isEditable()) {
      combo->setEditText(text);
    } else {
      combo->setCurrentIndex(-1);
    }
  }
}

QString TPropertyGridRow::DisplayText() const {
  // For a text with line breaks this is the arrow form shown in the box, not FValue.
  if (auto* box = qobject_cast<TPropertyButtonEdit*>(FEditor)) return box->Edit()->text();
  if (auto* edit = qobject_cast<QLineEdit*>(FEditor)) return edit->text();
  if (auto* color = qobject_cast<TPropertyColorBox*>(FEditor))
    return QString::number(color->ColorValue());
  if (auto* spin = qobject_cast<TPropertySpinBox*>(FEditor))
    return spin->findChild<QLineEdit*>()->text();
  if (auto* slider = qobject_cast<QSlider*>(FEditor)) return QString::number(slider->value());
  if (auto* combo = qobject_cast<QComboBox*>(FEditor)) return combo->currentText();
  // A row without an editor reports its stored value.
  return FValue.toString();
}

void TPropertyGridRow::SetDisplayText(const QString& aText) {
  if (auto* box = qobject_cast<TPropertyButtonEdit*>(FEditor)) {
    box->Edit()->setText(aText);
  } else if (auto* edit = qobject_cast<QLineEdit*>(FEditor)) {
    edit->setText(aText);
  } else if (auto* spin = qobject_cast<TPropertySpinBox*>(FEditor)) {
    spin->findChild<QLineEdit*>()->setText(aText);
  } else if (auto* combo = qobject_cast<QComboBox*>(FEditor); combo && combo->isEditable()) {
    combo->setEditText(aText);
  } else {
    return;
  }
  // Marked pending so a later PostEditor posts the text.
  FPending = true;
}

bool TPropertyGridRow::PostEditor() {
  if (!FPending) return false;
  // Cleared before posting, so a second editingFinished raised during the post finds nothing
  // pending.
  FPending = false;
  // Number rows take the range-checked path; every other kind posts the shown text.
  if (FKind == TPropertyRowKind::SpinEdit) return PostSpinText();
  return PostPlainText(DisplayText());
}

bool TPropertyGridRow::PostPlainText(const QString& aText) {
  QString display = aText;
  QString errorText;
  bool error = false;
  const auto validate = OnValidate;
  // Error starts false here, so only the handler can reject plain text. On rejection the editor
  // reverts to the stored value and nothing posts.
  if (validate) validate(this, display, errorText, error);
  if (error) {
    ShowValue();
    return false;
  }
  Post(display);
  return true;
}

bool TPropertyGridRow::PostSpinText() {
  QString display = DisplayText().trimmed();
  bool ok = false;
  qint64 number = display.toLongLong(&ok);
  // Error comes in set for non-numbers and out-of-range numbers, and OnValidate may rewrite the
  // text and clear it.
  bool error = !ok || number < FMin || number > FMax;
  QString errorText;
  const auto validate = OnValidate;
  if (validate) validate(this, display, errorText, error);
  // The text is parsed again after validation, so a rewrite must still be in range. With range
  // 0..100, typed 250 becomes 100, Error clears, and 100 posts as a number.
  number = display.trimmed().toLongLong(&ok);
  if (error || !ok || number < FMin || number > FMax) {
    ShowValue();  // rejected: the row keeps its value
    return false;
  }
  Post(number);
  return true;
}

void TPropertyGridRow::PostValue(const QVariant& aValue) {
  Post(aValue);
}

void TPropertyGridRow::Post(const QVariant& aValue) {
  // The comparison happens before storing. Re-posting the same value still marks the row modified
  // and reaches the grid, but skips OnEditValueChanged.
  const bool changed = FValue != aValue;
  FValue = aValue;
  FModified = true;
  FPending = false;
  ShowValue();
  if (changed) {
    const auto handler = OnEditValueChanged;
    if (handler) handler(this);
  }
  // Last: the edited notification may rebuild the grid and free this row.
  FGrid->RowPosted(this);
}

bool TPropertyGridRow::IsEditing() const {
  if (!FEditor) return false;
  const QWidget* focus = QApplication::focusWidget();
  // The ancestor test covers the inner line edits of composite editors such as the spin box and
  // the button box.
  return focus && (focus == FEditor || FEditor->isAncestorOf(focus));
}

bool TPropertyGridRow::Visible() const {
  return !FItem->isHidden();
}

void TPropertyGridRow::SetVisible(bool aVisible) {
  FItem->setHidden(!aVisible);
}

void TPropertyGridRow::SetExpanded(bool aExpanded, bool aRecurse) {
  FItem->setExpanded(aExpanded);
  if (!aRecurse) return;
  // Each child item is mapped back to its row by a linear lookup; children without a row are
  // skipped.
  for (int i = 0; i < FItem->childCount(); ++i) {
    if (TPropertyGridRow* child = FGrid->RowOfItem(FItem->child(i)))
      child->SetExpanded(aExpanded, true);
  }
}
