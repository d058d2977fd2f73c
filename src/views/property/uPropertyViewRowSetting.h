#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "views/property/uPropertyGridRow.h"

// Configures the rows of the property grid, one operation per kind of row.
// Stateless; the views call it from ReadMediaData.
class TPropertyViewRowSetting {
 public:
  using TButtonClick = std::function<void(TPropertyGridRow*, int)>;
  using TValidate = std::function<void(TPropertyGridRow*, QString&, QString&, bool&)>;
  using TValueChanged = std::function<void(TPropertyGridRow*)>;

  // Caption and hint = Caption; starts collapsed (children too when
  // IsRecurse).
  static void SetCategory(TPropertyGridRow* Row, const QString& Caption, bool IsExpanded,
                          TPropertyGridRow* ParentRow, bool IsRecurse);
  static void SetButtonEdit(TPropertyGridRow* Row, const QString& Caption, bool IsReadOnly,
                            TButtonClick OnButtonClick, const QString& Hint, const QVariant& Value);
  static void SetButtonEdit_Color(TPropertyGridRow* Row, const QString& Caption,
                                  TPropertyGridRow* ParentRow, int Color, const QString& Hint);
  static void SetSpinEdit(TPropertyGridRow* Row, const QString& Caption, bool IsFocusable,
                          TPropertyGridRow* ParentRow, qint64 MaxValue, qint64 MinValue,
                          TValidate OnValidate, const QString& Hint, const QVariant& Value);
  // With Items: a drop-down (fixed when IsReadOnly) showing Value, or the
  // first item when Value is empty. Without Items: a plain text box.
  static void SetComboBox(TPropertyGridRow* Row, const QString& Caption,
                          TValueChanged OnEditValueChanged, bool IsReadOnly,
                          TPropertyGridRow* ParentRow, const QString& Value,
                          const QStringList& Items, const QString& Hint);
  static void SetTrackBar(TPropertyGridRow* Row, const QString& Caption, bool IsFocusable,
                          TPropertyGridRow* ParentRow, int Max, int Min, const QString& Hint,
                          const QVariant& Value);

 private:
  static void CheckParent(TPropertyGridRow* Row, TPropertyGridRow* ParentRow);
};
