#pragma once

#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class QTreeWidgetItem;
class QWidget;
class TPropertyGrid;

// What a row edits; the row builder (TPropertyViewRowSetting) sets it.
enum class TPropertyRowKind {
  None,        // not configured yet: caption only
  Category,    // a caption that groups the rows below it
  ButtonEdit,  // text box with an ellipsis button
  Color,       // colour drop-down
  SpinEdit,    // whole number within MinValue..MaxValue
  ComboBox,    // drop-down list (fixed when ReadOnly)
  TextEdit,    // plain text box (a combo row without items)
  TrackBar,    // slider within MinValue..MaxValue
};

// One row of the property grid: its caption, hint, editor and value.
//
// Value is the row's own copy of what it shows. A text too long for the
// editor, or one with line breaks, stays whole in Value even though the
// editor shows less, and Modified tells which rows the user really changed
// since the row was last read, so that writing rows back to a bag only
// touches those.
class TPropertyGridRow {
 public:
  TPropertyGridRow(TPropertyGrid* aGrid, QTreeWidgetItem* aItem);
  ~TPropertyGridRow();
  TPropertyGridRow(const TPropertyGridRow&) = delete;
  TPropertyGridRow& operator=(const TPropertyGridRow&) = delete;

  // Longest text a text box takes from typing.
  static constexpr int MaxEditLength = 255;

  TPropertyGrid* Grid() const { return FGrid; }
  QTreeWidgetItem* Item() const { return FItem; }
  TPropertyRowKind Kind() const { return FKind; }
  // Rebuilds the editor when the kind changes.
  void SetKind(TPropertyRowKind aKind);

  QString Caption() const;
  void SetCaption(const QString& aCaption);
  QString Hint() const { return FHint; }
  void SetHint(const QString& aHint);

  // Editor settings; apply them before SetValue.
  void SetReadOnly(bool aReadOnly);
  bool ReadOnly() const { return FReadOnly; }
  void SetFocusable(bool aFocusable);
  bool Focusable() const { return FFocusable; }
  void SetRange(qint64 aMin, qint64 aMax);
  qint64 MinValue() const { return FMin; }
  qint64 MaxValue() const { return FMax; }
  void SetItems(const QStringList& aItems);
  QStringList Items() const { return FItems; }

  // Sets the value as read from a bag: the editor shows it and the row is
  // not modified. Raises no notification.
  void SetValue(const QVariant& aValue);
  QVariant Value() const { return FValue; }
  QString ValueString() const { return FValue.toString(); }
  // The value as the user gave it: marks the row modified and posts it (the
  // grid's edited notification runs). Button handlers use it for the value
  // their dialog produced.
  void PostValue(const QVariant& aValue);

  bool Modified() const { return FModified; }
  void SetModified(bool aModified) { FModified = aModified; }

  // The text the editor shows now (it may hold typing not posted yet).
  QString DisplayText() const;
  // Puts text into the editor as if typed, without posting it.
  void SetDisplayText(const QString& aText);
  // Posts what the editor shows, as leaving the editor does. False when the
  // editor holds nothing new or its text was rejected.
  bool PostEditor();
  // The editor or one of its children has the keyboard focus.
  bool IsEditing() const;

  bool Visible() const;
  void SetVisible(bool aVisible);
  void SetExpanded(bool aExpanded, bool aRecurse);

  QWidget* Editor() const { return FEditor; }

  // Runs when the row's ellipsis button is pressed (ButtonIndex 0).
  std::function<void(TPropertyGridRow* Row, int ButtonIndex)> OnButtonClick;
  // Checks typed text before it is posted; may rewrite DisplayValue and
  // clear Error. Error comes in set when the text is no number in range.
  std::function<void(TPropertyGridRow* Row, QString& DisplayValue, QString& ErrorText, bool& Error)>
      OnValidate;
  // Runs after a posted value changed (combo rows that reshape the view).
  std::function<void(TPropertyGridRow* Row)> OnEditValueChanged;

 private:
  void BuildEditor();
  void ReleaseEditor();
  void ShowValue();
  void ApplyEditorSettings();
  void Post(const QVariant& aValue);
  bool PostSpinText();
  bool PostPlainText(const QString& aText);

  TPropertyGrid* FGrid;
  QTreeWidgetItem* FItem;
  TPropertyRowKind FKind = TPropertyRowKind::None;
  QWidget* FEditor = nullptr;
  std::vector<QMetaObject::Connection> FConnections;
  QString FHint;
  bool FReadOnly = false;
  bool FFocusable = true;
  qint64 FMin = 0;
  qint64 FMax = 2147483647;
  QStringList FItems;
  QVariant FValue;
  bool FModified = false;
  // The user typed into the editor since the last post.
  bool FPending = false;
};
