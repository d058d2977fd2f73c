/*
 * Edits an ordered list of strings kept in FTextList, shown as numbered rows with an edit box
 * below. Every command changes FTextList first and then rebuilds all rows through RefreshList,
 * passing the indices to reselect, so the tree widget is only a view of the list plus its
 * selection. SelectedRows turns the widget's selection back into sorted indices for the next
 * command. The caller loads with SetTextList, runs the dialog and reads TextList after OK.
 */
#include "uInputTextListfrm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

TInputTextListForm::TInputTextListForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("输入文字列表"));
  setObjectName(QStringLiteral("InputTextListForm"));
  auto* layout = new QVBoxLayout(this);

  FList = new QTreeWidget(this);
  FList->setObjectName(QStringLiteral("lvTextList"));
  FList->setColumnCount(2);
  FList->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("文字内容")});
  FList->header()->resizeSection(0, 40);
  FList->setRootIsDecorated(false);
  FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FList->setSelectionBehavior(QAbstractItemView::SelectRows);
  FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FList->setStyleSheet(QStringLiteral(
      "QTreeWidget::item:selected { color: white; background: rgb(49, 106, 197); }"));
  layout->addWidget(FList);

  FEdit = new QLineEdit(this);
  FEdit->setObjectName(QStringLiteral("edtText"));
  layout->addWidget(FEdit);

  auto* grid = new QGridLayout;
  // Builds one grid button bound to a member slot; autoDefault is off so that pressing Enter in
  // the dialog does not fire these commands.
  auto button = [this, grid](const QString& caption, const char* name, int row, int column,
                             void (TInputTextListForm::*slot)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    grid->addWidget(b, row, column);
    connect(b, &QPushButton::clicked, this, slot);
  };
  button(QStringLiteral("新增文字"), "btnAdd", 0, 0, &TInputTextListForm::AddText);
  button(QStringLiteral("插入文字"), "btnInsert", 0, 1, &TInputTextListForm::InsertText);
  button(QStringLiteral("修改文字"), "btnEdit", 0, 2, &TInputTextListForm::EditText);
  button(QStringLiteral("删除文字"), "btnDelete", 0, 3, &TInputTextListForm::DeleteText);
  button(QStringLiteral("向上"), "btnUp", 1, 0, &TInputTextListForm::MoveUp);
  button(QStringLiteral("向下"), "btnDown", 1, 1, &TInputTextListForm::MoveDown);
  layout->addLayout(grid);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  ok->setObjectName(QStringLiteral("btnOK"));
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  bottom->addWidget(ok);
  bottom->addWidget(cancel);
  layout->addLayout(bottom);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // Choosing a row puts its text in the editing box, ready for "修改文字".
  connect(FList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // When there is no current row, the edit box keeps whatever text it had.
    if (item) FEdit->setText(item->text(1));
  });
  resize(460, 360);
}

void TInputTextListForm::SetTextList(const QStringList& list) {
  FTextList = list;
  RefreshList({});
}

QList<int> TInputTextListForm::SelectedRows() const {
  QList<int> rows;
  for (QTreeWidgetItem* item : FList->selectedItems()) rows << FList->indexOfTopLevelItem(item);
  // Callers rely on ascending order: DeleteText removes from the back and MoveDown walks from the
  // back.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void TInputTextListForm::RefreshList(const QList<int>& selectRows) {
  // Rebuilding drops the selection and the current row, which is why both are reapplied below.
  FList->clear();
  for (int i = 0; i < FTextList.size(); ++i) {
    auto* item = new QTreeWidgetItem(FList);
    item->setText(0, QString::number(i + 1));
    item->setText(1, FTextList[i]);
  }
  // Indices past the end are skipped by the null check.
  for (int row : selectRows) {
    if (QTreeWidgetItem* item = FList->topLevelItem(row)) {
      item->setSelected(true);
      FList->scrollToItem(item);
    }
  }
  // The last given index becomes current without touching the selection (NoUpdate), and the
  // currentItemChanged handler copies its text into the edit box.
  if (!selectRows.isEmpty()) {
    if (QTreeWidgetItem* item = FList->topLevelItem(selectRows.last()))
      FList->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
  }
}

void TInputTextListForm::AddText() {
  FTextList.append(FEdit->text());
  RefreshList({static_cast<int>(FTextList.size()) - 1});
}

void TInputTextListForm::InsertText() {
  const QList<int> rows = SelectedRows();
  // Inserts before the first selected row, or at the top when nothing is selected; with rows {2,5}
  // the text goes in at 2, and the old row 2 moves to 3.
  const int at = rows.isEmpty() ? 0 : rows.first();
  FTextList.insert(at, FEdit->text());
  RefreshList({at});
}

void TInputTextListForm::EditText() {
  const QList<int> rows = SelectedRows();
  if (rows.isEmpty()) return;
  // Every selected row gets the same text.
  for (int row : rows) FTextList[row] = FEdit->text();
  RefreshList(rows);
}

void TInputTextListForm::DeleteText() {
  const QList<int> rows = SelectedRows();
  // Back to front so that the remaining indices stay valid: with {1,3}, removing 3 and then 1 hits
  // the right entries, whereas removing 1 first would shift the old 3 to 2.
  for (auto it = rows.crbegin(); it != rows.crend(); ++it) FTextList.removeAt(*it);
  RefreshList({});
  FList->setFocus();
}

void TInputTextListForm::MoveUp() {
  QList<int> rows = SelectedRows();
  // A selection already touching the top does not move at all, so no row is pushed past index 0.
  if (rows.isEmpty() || rows.first() == 0) return;
  // Front to back: with {2,3} on a,b,c,d, row 2 swaps with 1 and then row 3 with 2, giving a,c,d,b
  // with the selection {1,2}.
  for (int& row : rows) {
    FTextList.swapItemsAt(row, row - 1);
    --row;
  }
  RefreshList(rows);
  FList->setFocus();
}

void TInputTextListForm::MoveDown() {
  QList<int> rows = SelectedRows();
  if (rows.isEmpty() || rows.last() == FTextList.size() - 1) return;
  // Back to front for the mirrored reason: with {0,1} on a,b,c,d, row 1 swaps with 2 and then row
  // 0 with 1, giving c,a,b,d with the selection {1,2}.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    FTextList.swapItemsAt(*it, *it + 1);
    ++*it;
  }
  RefreshList(rows);
  FList->setFocus();
}
