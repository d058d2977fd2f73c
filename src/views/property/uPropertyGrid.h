#pragma once

#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

#include "views/property/uPropertyGridRow.h"

// The vertical property grid of the property panel: category rows with
// captioned editor rows below them, every editor shown at all times. Each
// editor posts its value at once when the user finishes with it (Enter,
// leaving the editor, choosing an item, moving the slider), and the grid then
// runs OnEdited for that row.
//
// The panel title ("媒体设置", or "媒体设置  (文字)" while a text is shown) is
// kept here too, so that whatever window hosts the grid only has to show
// TitleChanged.
class TPropertyGrid : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TPropertyGrid(QWidget* parent = nullptr);
  ~TPropertyGrid() override;

  static QString DefaultTitle() { return QStringLiteral("媒体设置"); }
  // The title for a media kind; a blank kind gives the default title.
  static QString TitleFor(const QString& MediaKind);

  QString Title() const { return FTitle; }
  void SetTitle(const QString& aTitle);

  // A new row at the end, under ParentRow when given.
  TPropertyGridRow* AddRow(TPropertyGridRow* ParentRow = nullptr);
  // Removes every row.
  void ClearRows();
  int RowCount() const { return int(FRows.size()); }
  TPropertyGridRow* Row(int Index) const { return FRows.at(std::size_t(Index)).get(); }
  // The row with this caption, nullptr when none.
  TPropertyGridRow* FindRow(const QString& Caption) const;
  TPropertyGridRow* RowOfItem(const QTreeWidgetItem* Item) const;

  // The row whose editor has the keyboard focus, nullptr when none.
  TPropertyGridRow* EditingRow() const;

  // Pauses repainting while many rows change; pairs are counted.
  void BeginUpdate();
  void EndUpdate();

  // The grid's event handlers; a property view installs its own and puts
  // the previous ones back when it goes.
  std::function<void(TPropertyGridRow* Row)> OnEdited;
  std::function<void(TPropertyGridRow* Row)> OnItemChanged;

  // Called by a row when it posted a value.
  void RowPosted(TPropertyGridRow* Row);

 signals:
  void TitleChanged(const QString& Title);

 private:
  std::vector<std::unique_ptr<TPropertyGridRow>> FRows;
  QString FTitle;
  int FUpdateCount = 0;
};
