/*
 * Lets the user edit the list of uploaded videos: delete, reorder, change a video's subject or
 * clear them all, then save the result. The list and the upload space sizes are loaded once
 * through FWorker into FRows and the size labels. Every edit changes only FRows, sets FEdited and
 * redraws the tree with showRows, while showAllowed recomputes the free space from the total and
 * the remaining rows. Nothing reaches the service until save, which renumbers FileIndex and sends
 * either the whole list or a clear request. setBusy disables every button except Cancel while a
 * service call runs.
 */
#include "forms/uUploadTVFileManagementfrm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "business/webservice/uUploadTVFileService.h"
#include "business/webservice/uUploadText.h"
#include "forms/uInputChannelSummaryfrm.h"
#include "views/dialogs/uMessageDlgForm.h"

namespace {

// Both results of the load job travel to the completion function together in one shared object.
struct TLoad {
  TServiceValue<std::vector<TUploadFileInfo>> List;
  TServiceValue<TUploadSizeInfo> Size;
};

// Row background colours, alternating by row index counted from zero.
const QColor kEvenRow(254, 227, 222);
const QColor kOddRow(221, 227, 251);

}  // namespace

TUploadTVFileManagementForm::TUploadTVFileManagementForm(TUploadTVFileService& aService,
                                                         QWidget* parent)
    : QDialog(parent), FService(aService) {
  setWindowTitle(QStringLiteral("管理上传视频"));
  setObjectName(QStringLiteral("UploadTVFileManagementForm"));
  auto* layout = new QVBoxLayout(this);
  lvVideos = new QTreeWidget(this);
  lvVideos->setObjectName(QStringLiteral("lvVideos"));
  lvVideos->setRootIsDecorated(false);
  lvVideos->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lvVideos->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvVideos->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvVideos->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("分类"), QStringLiteral("主题"),
                             QStringLiteral("文件大小(M)"), QStringLiteral("上传时间")});
  lvVideos->setColumnWidth(0, 40);
  lvVideos->setColumnWidth(1, 50);
  lvVideos->setColumnWidth(2, 210);
  lvVideos->setColumnWidth(3, 85);
  lvVideos->header()->setStretchLastSection(true);
  lvVideos->setMinimumSize(560, 260);
  auto* body = new QHBoxLayout;
  body->addWidget(lvVideos, 1);
  auto* side = new QVBoxLayout;
  // Creates a named button in the side column; buttons appear top to bottom in the order of these
  // calls.
  auto button = [this, side](const char* Text, const char* Name) {
    auto* b = new QPushButton(QString::fromUtf8(Text), this);
    b->setObjectName(QLatin1String(Name));
    side->addWidget(b);
    return b;
  };
  btnDelete = button("删除视频", "btnDelete");
  btnUp = button("向上", "btnUp");
  btnDown = button("向下", "btnDown");
  btnSummary = button("修改主题", "btnSummary");
  btnClear = button("清空视频", "btnClear");
  side->addStretch();
  body->addLayout(side);
  layout->addLayout(body);
  auto* sizes = new QHBoxLayout;
  lblTotal = new QLabel(this);
  lblTotal->setObjectName(QStringLiteral("lblTotal"));
  lblAllow = new QLabel(this);
  lblAllow->setObjectName(QStringLiteral("lblAllow"));
  sizes->addWidget(lblTotal);
  sizes->addSpacing(20);
  sizes->addWidget(lblAllow);
  sizes->addStretch();
  layout->addLayout(sizes);
  lblHint = new QLabel(this);
  lblHint->setObjectName(QStringLiteral("lblHint"));
  lblHint->setWordWrap(true);
  layout->addWidget(lblHint);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  btnOK = new QPushButton(QStringLiteral("确定"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnCancel = new QPushButton(QStringLiteral("取消"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  bottom->addWidget(btnOK);
  bottom->addWidget(btnCancel);
  layout->addLayout(bottom);

  connect(btnDelete, &QPushButton::clicked, this, &TUploadTVFileManagementForm::DeleteSelected);
  connect(btnUp, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
  connect(btnDown, &QPushButton::clicked, this, [this] { MoveSelected(1); });
  connect(btnSummary, &QPushButton::clicked, this, &TUploadTVFileManagementForm::EditSummary);
  connect(btnClear, &QPushButton::clicked, this, &TUploadTVFileManagementForm::ClearAll);
  connect(btnOK, &QPushButton::clicked, this, &TUploadTVFileManagementForm::save);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  setBusy(true);
  lblHint->setText(QStringLiteral("正在读取上传的视频..."));
  auto load = std::make_shared<TLoad>();
  TUploadTVFileService* service = &FService;
  FWorker.Run(
      [service, load] {
        load->List = service->GetUploadFileList();
        // The size is fetched only after the list has loaded, so a list failure leaves Size unset
        // and is the one reported.
        if (load->List.Ok) load->Size = service->GetUploadSizeInfo();
      },
      [this, load] {
        // Either error ends in loaded(false), which leaves only Cancel usable.
        if (!load->List.Ok) return loaded(false, load->List.Error);
        if (!load->Size.Ok) return loaded(false, load->Size.Error);
        FRows = load->List.Value;
        // Remembered so that save accepts without asking or calling the service when there was
        // nothing to edit.
        FLoadedEmpty = FRows.empty();
        FTotalMb = load->Size.Value.TotalUploadFileSize;
        lblTotal->setText(QStringLiteral("总上传空间:%1 M").arg(FTotalMb));
        lblAllow->setText(QStringLiteral("可用上传空间:%1 M")
                              .arg(TUploadText::Megabytes(double(load->Size.Value.AllowUploadSize))));
        loaded(true, QString());
      });
}

void TUploadTVFileManagementForm::loaded(bool Ok, const QString& Error) {
  setBusy(false);
  if (!Ok) {
    lblHint->setText(QStringLiteral("无法读取上传的视频: %1").arg(Error));
    // setBusy(false) above just enabled these buttons; on failure they are disabled again, leaving
    // only Cancel.
    for (QPushButton* b : {btnDelete, btnUp, btnDown, btnSummary, btnClear, btnOK})
      b->setEnabled(false);
    return;
  }
  lblHint->clear();
  showRows({});
}

void TUploadTVFileManagementForm::setBusy(bool Busy) {
  for (QPushButton* b : {btnDelete, btnUp, btnDown, btnSummary, btnClear, btnOK})
    b->setEnabled(!Busy);
}

void TUploadTVFileManagementForm::showRows(const std::vector<int>& Selected) {
  lvVideos->clear();
  for (std::size_t i = 0; i < FRows.size(); ++i) {
    const TUploadFileInfo& r = FRows[i];
    auto* item = new QTreeWidgetItem(lvVideos);
    // Row numbers are 1-based and follow the current order, so they change after a move.
    item->setText(0, QString::number(i + 1));
    item->setText(1, r.CategoryTitle);
    item->setText(2, r.ChannelSummary);
    item->setText(3, TUploadText::Megabytes(double(r.FileSize)));
    item->setText(4, r.UploadTime);
    for (int c = 0; c < 5; ++c) item->setBackground(c, i % 2 == 0 ? kEvenRow : kOddRow);
  }
  // Indices past the end give a null item and are skipped.
  for (int row : Selected)
    if (QTreeWidgetItem* item = lvVideos->topLevelItem(row)) item->setSelected(true);
}

// Indices come out ascending because rows are scanned in order; DeleteSelected and MoveSelected
// rely on that.
std::vector<int> TUploadTVFileManagementForm::selectedRows() const {
  std::vector<int> rows;
  for (int i = 0; i < lvVideos->topLevelItemCount(); ++i)
    if (lvVideos->topLevelItem(i)->isSelected()) rows.push_back(i);
  return rows;
}

void TUploadTVFileManagementForm::showAllowed() {
  double used = 0;
  for (const TUploadFileInfo& r : FRows) used += r.FileSize;
  // Example: FTotalMb 100 with remaining FileSize values 30 and 20 passes 50 to Megabytes.
  lblAllow->setText(QStringLiteral("可用上传空间:%1 M").arg(TUploadText::Megabytes(FTotalMb - used)));
}

void TUploadTVFileManagementForm::DeleteSelected() {
  const std::vector<int> rows = selectedRows();
  if (rows.empty()) return;
  // Erasing from the highest index down keeps the lower indices valid: selection {1, 3} erases 3,
  // then 1.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) FRows.erase(FRows.begin() + *it);
  FEdited = true;
  showRows({});
  showAllowed();
}

void TUploadTVFileManagementForm::MoveSelected(int Step) {
  std::vector<int> rows = selectedRows();
  if (rows.empty()) return;
  // Nothing moves when a selected row is already at the end it moves to.
  if (Step < 0 && rows.front() == 0) return;
  if (Step > 0 && rows.back() == int(FRows.size()) - 1) return;
  // Moving down, rows are handled bottom first so each one swaps with an unselected row: with {1,
  // 2} among four rows, 2 swaps with 3, then 1 with 2, giving {3, 2}. In ascending order, 1 would
  // first swap with the still-selected 2 and scramble the block.
  if (Step > 0) std::reverse(rows.begin(), rows.end());
  for (int& row : rows) {
    std::swap(FRows[std::size_t(row)], FRows[std::size_t(row + Step)]);
    row += Step;
  }
  FEdited = true;
  // The moved indices are selected again, so repeated presses keep moving the same block.
  showRows(rows);
}

void TUploadTVFileManagementForm::EditSummary() {
  const std::vector<int> rows = selectedRows();
  if (rows.empty()) return;
  // Only the first selected row is edited.
  TUploadFileInfo& row = FRows[std::size_t(rows.front())];
  TInputChannelSummaryForm form(this);
  form.SetText(row.ChannelSummary);
  // Cancelling the subject window changes nothing.
  if (form.exec() != QDialog::Accepted) return;
  row.ChannelSummary = form.Text();
  FEdited = true;
  showRows(rows);
}

void TUploadTVFileManagementForm::ClearAll() {
  // Clears only the local list; at save an empty list is sent as a clear request.
  FRows.clear();
  FEdited = true;
  showRows({});
  showAllowed();
}

void TUploadTVFileManagementForm::save() {
  // With nothing loaded or nothing changed, the window closes with OK and makes no service call.
  if (FLoadedEmpty || !FEdited) return accept();
  if (!TMessageDlgForm::AskYesNo(QStringLiteral("提示"), QStringLiteral("是否确定进行修改操作?")))
    return;
  std::vector<TUploadFileInfo> list = FRows;
  // The channel shows the highest index first: the first row gets the most.
  for (std::size_t i = 0; i < list.size(); ++i) list[i].FileIndex = int(list.size() - i);
  auto saved = std::make_shared<TServiceValue<bool>>();
  TUploadTVFileService* service = &FService;
  setBusy(true);
  lblHint->setText(QStringLiteral("正在保存..."));
  setCursor(Qt::WaitCursor);
  FWorker.Run(
      [service, saved, list] {
        *saved = list.empty() ? service->ClearUploadFile() : service->SetUploadFileList(list);
      },
      [this, saved] {
        unsetCursor();
        setBusy(false);
        lblHint->clear();
        // On failure the window stays open with the edits kept; the service's error text is shown
        // only when the call itself did not complete.
        if (!saved->Ok || !saved->Value) {
          TMessageDlgForm::OutHint(QStringLiteral("修改操作失败!"));
          if (!saved->Ok) lblHint->setText(saved->Error);
          return;
        }
        TMessageDlgForm::OutHint(QStringLiteral("修改操作成功!"));
        accept();
      });
}
