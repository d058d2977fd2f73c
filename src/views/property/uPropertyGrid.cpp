/*
 * Owns the grid's rows as unique pointers beside the tree items they wrap, and finds rows by
 * caption, by item or by focused editor with linear scans. Rows report posted values through
 * RowPosted, which forwards them to the replaceable OnEdited handler. Current-item changes reach
 * OnItemChanged as rows. BeginUpdate and EndUpdate nest through a counter, so painting resumes
 * only at the outermost EndUpdate.
 */
#include "views/property/uPropertyGrid.h"

#include <QApplication>
#include <QHeaderView>

TPropertyGrid::TPropertyGrid(QWidget* parent) : QTreeWidget(parent), FTitle(DefaultTitle()) {
  setObjectName(QStringLiteral("cxPropertyView"));
  setColumnCount(2);
  setHeaderHidden(true);
  setRootIsDecorated(true);
  setIndentation(12);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  header()->setStretchLastSection(true);
  header()->resizeSection(0, 110);
  // The lambda takes only the new item; RowOfItem turns it into nullptr when there is no item or
  // the item has no row.
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
    if (OnItemChanged) OnItemChanged(RowOfItem(current));
  });
}

TPropertyGrid::~TPropertyGrid() {
  // Rows disconnect from their editors before the widgets go.
  FRows.clear();
}

QString TPropertyGrid::TitleFor(const QString& MediaKind) {
  if (MediaKind.trimmed().isEmpty()) return DefaultTitle();
  return DefaultTitle() + QStringLiteral("  (") + MediaKind + QStringLiteral(")");
}

void TPropertyGrid::SetTitle(const QString& aTitle) {
  if (FTitle == aTitle) return;
  FTitle = aTitle;
  emit TitleChanged(FTitle);
}

TPropertyGridRow* TPropertyGrid::AddRow(TPropertyGridRow* ParentRow) {
  QTreeWidgetItem* item =
      ParentRow ? new QTreeWidgetItem(ParentRow->Item()) : new QTreeWidgetItem(this);
  // Enabled only, so items cannot be selected; editing goes through the row's item widget in
  // column 1.
  item->setFlags(Qt::ItemIsEnabled);
  FRows.push_back(std::make_unique<TPropertyGridRow>(this, item));
  return FRows.back().get();
}

void TPropertyGrid::ClearRows() {
  BeginUpdate();
  // Rows first: each lets go of its editor before the items (and with them
  // the editors) are removed.
  FRows.clear();
  clear();
  EndUpdate();
}

TPropertyGridRow* TPropertyGrid::FindRow(const QString& Caption) const {
  for (const auto& row : FRows)
    if (row->Caption() == Caption) return row.get();
  return nullptr;
}

TPropertyGridRow* TPropertyGrid::RowOfItem(const QTreeWidgetItem* Item) const {
  if (!Item) return nullptr;
  for (const auto& row : FRows)
    if (row->Item() == Item) return row.get();
  return nullptr;
}

TPropertyGridRow* TPropertyGrid::EditingRow() const {
  for (const auto& row : FRows)
    if (row->IsEditing()) return row.get();
  return nullptr;
}

void TPropertyGrid::BeginUpdate() {
  // Nested pairs are counted: two BeginUpdate calls raise the count to 2, and only the second
  // EndUpdate brings it to 0 and re-enables painting.
  if (FUpdateCount++ == 0) setUpdatesEnabled(false);
}

void TPropertyGrid::EndUpdate() {
  // The guard keeps an unmatched EndUpdate from driving the count below 0.
  if (FUpdateCount > 0 && --FUpdateCount == 0) setUpdatesEnabled(true);
}

void TPropertyGrid::RowPosted(TPropertyGridRow* Row) {
  // Copy the handler: it may replace the grid's handlers (a view switching
  // to another media kind) while it runs.
  const auto handler = OnEdited;
  if (handler) handler(Row);
}
