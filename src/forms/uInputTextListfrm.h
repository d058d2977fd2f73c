#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QTreeWidget;

// "输入文字列表": edits an ordered list of texts (the entries of a page-flip
// text). The list is the form's own copy until the caller takes it on OK.
class TInputTextListForm : public QDialog {
  Q_OBJECT
 public:
  explicit TInputTextListForm(QWidget* parent = nullptr);

  void SetTextList(const QStringList& list);
  QStringList TextList() const { return FTextList; }

  QTreeWidget* List() const { return FList; }
  QLineEdit* Editor() const { return FEdit; }

  void AddText();
  void InsertText();
  void EditText();
  void DeleteText();
  void MoveUp();
  void MoveDown();

 private:
  void RefreshList(const QList<int>& selectRows);
  QList<int> SelectedRows() const;

  QStringList FTextList;
  QTreeWidget* FList;
  QLineEdit* FEdit;
};
