/*
 * Edits a copy of a video list in a QTreeWidget and writes it back only on OK. LoadData copies
 * each entry into a row under the list's lock, keeping the path, the media type and the entry's
 * old index in item data. The buttons then add, delete and reorder rows, and each of these ends in
 * Renumber. SaveData rebuilds the caller's list from the rows and uses the stored old index to
 * keep the current entry. The preview plays the selected row through its own TTSVideo with a
 * one-entry list, and a 500 ms timer keeps the position slider in step.
 */
#include "forms/uVideoListfrm.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "entity/media/video/uTSVideo.h"
#include "entity/media/video/uVideoFilesList.h"
#include "views/dialogs/uVideoDialogs.h"

namespace {

// Alternating row backgrounds, which Renumber assigns by row index.
const QColor OddBack(221, 227, 251);
const QColor EvenBack(254, 227, 222);
// Where each row keeps its entry.
constexpr int kPathRole = Qt::UserRole;
// Media type: 0 is a file, so its name column shows only the file name; AddVideoUrl uses 1, and
// such rows show the whole address.
constexpr int kTypeRole = Qt::UserRole + 1;
// The row's index in the caller's list at load time, or -1 for rows added here; SaveData matches
// it against the old CurrentIndex.
constexpr int kTagRole = Qt::UserRole + 2;

}  // namespace

TVideoListForm::TVideoListForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("VideoListForm"));
  setWindowTitle(QStringLiteral("选择视频文件"));
  // The size is fixed because every widget below is placed at absolute coordinates.
  setFixedSize(660, 470);

  auto button = [this](const QString& caption, const char* name, QRect geometry) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    return b;
  };
  btnAdd = button(QStringLiteral("新增视频"), "btnAdd", {16, 10, 75, 25});
  btnAddMenu = new QToolButton(this);
  btnAddMenu->setObjectName(QStringLiteral("btnAddMenu"));
  btnAddMenu->setGeometry(91, 10, 18, 25);
  btnAddMenu->setArrowType(Qt::DownArrow);
  // InstantPopup makes the arrow open the menu at once.
  btnAddMenu->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(btnAddMenu);
  QAction* url = menu->addAction(QStringLiteral("打开视频URL地址:"));
  url->setObjectName(QStringLiteral("actAddUrl"));
  btnAddMenu->setMenu(menu);
  btnDelete = button(QStringLiteral("删除视频"), "btnDelete", {118, 10, 75, 25});
  btnUp = button(QStringLiteral("向上"), "btnUp", {205, 10, 59, 25});
  btnDown = button(QStringLiteral("向下"), "btnDown", {270, 10, 59, 25});

  lvVideo = new QTreeWidget(this);
  lvVideo->setObjectName(QStringLiteral("lvVideo"));
  lvVideo->setGeometry(16, 43, 417, 410);
  lvVideo->setColumnCount(ColumnCount);
  lvVideo->setHeaderLabels(
      {QStringLiteral("序号"), QStringLiteral("视频名称"), QStringLiteral("图片路径")});
  lvVideo->setRootIsDecorated(false);
  lvVideo->setItemsExpandable(false);
  lvVideo->setUniformRowHeights(true);
  lvVideo->setAllColumnsShowFocus(true);
  lvVideo->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lvVideo->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvVideo->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QHeaderView* header = lvVideo->header();
  header->setStretchLastSection(true);
  header->resizeSection(ColNumber, 40);
  header->resizeSection(ColName, 130);
  // The path column gets what the 417 px list has left: 417 - 40 - 130 - 25 = 222 px.
  header->resizeSection(ColPath, lvVideo->width() - 40 - 130 - 25);

  btnPreview = button(QStringLiteral("视频预览"), "btnPreview", {448, 43, 96, 27});
  imgPreview = new QLabel(this);
  imgPreview->setObjectName(QStringLiteral("imgPreview"));
  imgPreview->setGeometry(448, 76, PreviewSize, PreviewSize);
  imgPreview->setAutoFillBackground(true);
  QPalette black = imgPreview->palette();
  black.setColor(QPalette::Window, Qt::black);
  imgPreview->setPalette(black);
  tbPosition = new QSlider(Qt::Horizontal, this);
  tbPosition->setObjectName(QStringLiteral("tbPosition"));
  // The position is kept in thousandths of the duration; FollowPreviewPosition enables the slider
  // only while the player reports a track bar.
  tbPosition->setRange(0, 1000);
  tbPosition->setGeometry(448, 270, PreviewSize, 20);
  tbPosition->setEnabled(false);
  btnPlay = button(QStringLiteral("播放"), "btnPlay", {448, 296, 60, 27});
  btnStop = button(QStringLiteral("停止"), "btnStop", {514, 296, 60, 27});
  lbVolume = new QLabel(QStringLiteral("音量控制："), this);
  lbVolume->setGeometry(448, 330, 80, 20);
  tbVolume = new QSlider(Qt::Horizontal, this);
  tbVolume->setObjectName(QStringLiteral("tbVolume"));
  tbVolume->setRange(0, 10000);
  tbVolume->setPageStep(500);
  tbVolume->setGeometry(448, 352, PreviewSize, 20);
  btnOK = button(QStringLiteral("确定"), "btnOK", {495, 380, 96, 33});
  btnCancel = button(QStringLiteral("取消"), "btnCancel", {495, 420, 96, 33});

  connect(btnAdd, &QPushButton::clicked, this,
          [this] { AddVideoFiles(TVideoDialogs::OpenVideoFiles(this, FLastFolder)); });
  connect(url, &QAction::triggered, this,
          [this] { AddVideoUrl(TVideoDialogs::GetVideoUrl(this)); });
  connect(btnDelete, &QPushButton::clicked, this, &TVideoListForm::DeleteVideos);
  connect(btnUp, &QPushButton::clicked, this, &TVideoListForm::MoveUp);
  connect(btnDown, &QPushButton::clicked, this, &TVideoListForm::MoveDown);
  connect(btnPreview, &QPushButton::clicked, this, &TVideoListForm::PreviewSelected);
  // Play and Preview both restart the selected row from the beginning.
  connect(btnPlay, &QPushButton::clicked, this, &TVideoListForm::PreviewSelected);
  connect(btnStop, &QPushButton::clicked, this, &TVideoListForm::StopPreview);
  connect(tbVolume, &QSlider::valueChanged, this, [this](int Value) {
    // SoundLevel follows the slider even with no preview running, so the caller can read it back.
    SoundLevel = Value;
    if (FPreview) FPreview->SetSoundLevel(Value);
  });
  connect(tbPosition, &QSlider::sliderReleased, this, [this] {
    // Seeks only when the slider is released; for a 120000 ms video at slider 250 it seeks to
    // 120000 * 250 / 1000 = 30000 ms.
    if (FPreview && FPreview->DurationMs() > 0)
      FPreview->Seek(FPreview->DurationMs() * tbPosition->value() / 1000);
  });
  auto* follow = new QTimer(this);
  // Polls the preview's position every 500 ms.
  follow->setInterval(500);
  connect(follow, &QTimer::timeout, this, &TVideoListForm::FollowPreviewPosition);
  follow->start();
  connect(btnOK, &QPushButton::clicked, this, &TVideoListForm::accept);
  connect(btnCancel, &QPushButton::clicked, this, &TVideoListForm::reject);
}

TVideoListForm::~TVideoListForm() {
  // The preview's player goes before the list it plays.
  FPreview.reset();
}

QTreeWidgetItem* TVideoListForm::AppendRow(const QString& Path, int MediaType, int Tag) {
  auto* row = new QTreeWidgetItem(lvVideo);
  const QString path = Path.trimmed();
  // For a file "C:/v/a.mp4" the name column shows "a.mp4"; the path column and the stored path
  // keep the full trimmed text.
  row->setText(ColName, MediaType == 0 ? QFileInfo(path).fileName() : path);
  row->setText(ColPath, path);
  row->setData(ColNumber, kPathRole, path);
  row->setData(ColNumber, kTypeRole, MediaType);
  row->setData(ColNumber, kTagRole, Tag);
  return row;
}

void TVideoListForm::Renumber() {
  for (int i = 0; i < lvVideo->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = lvVideo->topLevelItem(i);
    row->setText(ColNumber, QString::number(i + 1));
    // Colour follows the index: the first row (i 0, shown as "1") gets EvenBack and the second
    // gets OddBack.
    for (int c = 0; c < ColumnCount; ++c) row->setBackground(c, i % 2 ? OddBack : EvenBack);
  }
}

void TVideoListForm::LoadData() {
  // Clearing first keeps a repeated LoadData from duplicating rows; without a list the view simply
  // stays empty.
  lvVideo->clear();
  if (!VideoFilesList) return;
  {
    // The lock lives only in this block, so the list is held just while its entries are copied.
    auto lock = VideoFilesList->Lock();
    for (int i = 0; i < VideoFilesList->Count(); ++i) {
      const TVideoFilesListItem& item = VideoFilesList->Item(i);
      AppendRow(item.VideoPath, item.MediaType, i);
    }
  }
  Renumber();
  // Blocking signals keeps setting the slider from running the valueChanged handler.
  const QSignalBlocker quiet(tbVolume);
  tbVolume->setValue(SoundLevel);
}

void TVideoListForm::SaveData() {
  if (!VideoFilesList) return;
  auto lock = VideoFilesList->Lock();
  // Read before Clear, because each row's tag is compared against the index the list had before
  // this rebuild.
  const int oldCurrent = VideoFilesList->CurrentIndex;
  const int count = lvVideo->topLevelItemCount();
  int newCurrent = -1;
  VideoFilesList->Clear();
  for (int i = 0; i < count; ++i) {
    const QTreeWidgetItem* row = lvVideo->topLevelItem(i);
    TVideoFilesListItem& item = VideoFilesList->Add();
    item.VideoPath = row->data(ColNumber, kPathRole).toString();
    item.MediaType = row->data(ColNumber, kTypeRole).toInt();
    // Rows added in this window carry -1 and never match; the oldCurrent >= 0 test stops -1 from
    // matching a current of -1.
    if (row->data(ColNumber, kTagRole).toInt() == oldCurrent && oldCurrent >= 0) newCurrent = i;
  }
  // The entry that was current stays current where it went; when it was
  // deleted, the old place if there still is one.
  if (newCurrent < 0) {
    // For example, with oldCurrent 3 and that entry deleted: count 5 gives 3, count 2 gives 1, and
    // count 0 gives -1, which becomes 0 below. An old current of -1 gives 0.
    if (oldCurrent < 0)
      newCurrent = 0;
    else if (oldCurrent < count)
      newCurrent = oldCurrent;
    else
      newCurrent = count - 1;
  }
  // The floor at 0 gives an empty list a current index of 0.
  VideoFilesList->CurrentIndex = std::max(newCurrent, 0);
}

void TVideoListForm::accept() {
  // The preview is stopped before the rows are saved and the dialog closes.
  StopPreview();
  SaveData();
  QDialog::accept();
}

void TVideoListForm::reject() {
  StopPreview();
  QDialog::reject();
}

void TVideoListForm::AddVideoFiles(const QStringList& Files) {
  QTreeWidgetItem* last = nullptr;
  for (const QString& file : Files)
    if (!file.trimmed().isEmpty()) last = AppendRow(file, 0, -1);
  // When nothing was added, numbering and selection stay as they were.
  if (!last) return;
  Renumber();
  lvVideo->scrollToItem(last);
  lvVideo->setCurrentItem(last);
}

void TVideoListForm::AddVideoUrl(const QString& Address) {
  if (Address.trimmed().isEmpty()) return;
  QTreeWidgetItem* row = AppendRow(Address, 1, -1);
  Renumber();
  lvVideo->setCurrentItem(row);
}

void TVideoListForm::DeleteVideos() {
  // Walking backwards means that taking a row does not shift the indices of rows still to be
  // checked.
  for (int i = lvVideo->topLevelItemCount() - 1; i >= 0; --i)
    if (lvVideo->topLevelItem(i)->isSelected()) delete lvVideo->takeTopLevelItem(i);
  lvVideo->setFocus();
  Renumber();
}

void TVideoListForm::MoveUp() {
  MoveSelected(true);
  Renumber();
}

void TVideoListForm::MoveDown() {
  MoveSelected(false);
  Renumber();
}

void TVideoListForm::MoveSelected(bool Up) {
  QList<int> rows;
  for (int i = 0; i < lvVideo->topLevelItemCount(); ++i)
    if (lvVideo->topLevelItem(i)->isSelected()) rows << i;
  if (rows.isEmpty()) return;
  lvVideo->setFocus();
  // When the selection already touches the edge nothing moves, so the selected rows keep their
  // spacing: rows {0,2} moved up stay put.
  if (Up ? rows.first() == 0 : rows.last() == lvVideo->topLevelItemCount() - 1) return;
  QList<QTreeWidgetItem*> moved;
  // Signals stay blocked while rows are taken and reinserted, so the intermediate selection and
  // current-item changes are not reported.
  const QSignalBlocker quiet(lvVideo);
  if (Up) {
    // Moving up goes in ascending order so a block stays together: for rows {2,3}, 2 goes to 1,
    // then 3 goes to 2.
    for (int row : rows) {
      QTreeWidgetItem* item = lvVideo->takeTopLevelItem(row);
      lvVideo->insertTopLevelItem(row - 1, item);
      moved << item;
    }
  } else {
    // Moving down goes in descending order for the same reason.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
      QTreeWidgetItem* item = lvVideo->takeTopLevelItem(*it);
      lvVideo->insertTopLevelItem(*it + 1, item);
      moved << item;
    }
  }
  // Taking and reinserting items loses their selection, so the moved items are selected again.
  lvVideo->clearSelection();
  for (QTreeWidgetItem* item : moved) item->setSelected(true);
  lvVideo->scrollToItem(moved.last());
}

QTreeWidgetItem* TVideoListForm::SelectedRow() const {
  // The current item wins when it is selected; otherwise the topmost selected row is used.
  QTreeWidgetItem* current = lvVideo->currentItem();
  if (current && current->isSelected()) return current;
  for (int i = 0; i < lvVideo->topLevelItemCount(); ++i)
    if (lvVideo->topLevelItem(i)->isSelected()) return lvVideo->topLevelItem(i);
  return nullptr;
}

void TVideoListForm::PreviewSelected() {
  QTreeWidgetItem* row = SelectedRow();
  if (!row) return;
  // The player and its list are created on the first preview and reused afterwards.
  if (!FPreview) {
    FPreviewList = std::make_unique<TVideoFilesList>();
    FPreview = std::make_unique<TTSVideo>(FPreviewList.get());
    FPreview->IsRepeat = false;
    FPreview->SetDisplaySize(QSize(PreviewSize, PreviewSize));
    FPreview->OnPictureChanged = [this] { ShowPreviewPicture(); };
  }
  // Stopped before the preview list's only entry is replaced under its lock.
  FPreview->Stop();
  {
    auto lock = FPreviewList->Lock();
    FPreviewList->Clear();
    TVideoFilesListItem& item = FPreviewList->Add();
    item.VideoPath = row->data(ColNumber, kPathRole).toString();
    item.MediaType = row->data(ColNumber, kTypeRole).toInt();
    FPreviewList->CurrentIndex = 0;
  }
  // The volume is applied before playback starts.
  FPreview->SetSoundLevel(tbVolume->value());
  FPreview->PlayCurrent();
}

void TVideoListForm::StopPreview() {
  if (FPreview) FPreview->Stop();
}

void TVideoListForm::ShowPreviewPicture() {
  if (!FPreview) return;
  const QImage picture = FPreview->DrawBMP();
  // A null image clears the label instead of showing an empty pixmap.
  imgPreview->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

void TVideoListForm::FollowPreviewPosition() {
  // The slider is enabled only while a player exists and reports a track bar.
  const bool seekable = FPreview && FPreview->IfHaveTrackBar();
  tbPosition->setEnabled(seekable);
  // While the user is dragging, the handle is left where the user put it.
  if (!seekable || tbPosition->isSliderDown()) return;
  const std::int64_t duration = FPreview->DurationMs();
  // The zero check avoids dividing by zero; position 45000 of 90000 ms gives 500.
  if (duration > 0)
    tbPosition->setValue(static_cast<int>(FPreview->PositionMs() * 1000 / duration));
}
