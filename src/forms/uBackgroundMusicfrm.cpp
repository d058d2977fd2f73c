/*
 * Builds the music-list dialog, which keeps its rows in a tree widget until 确定 calls SaveData.
 * LoadData copies the list's paths into rows and tags each with its index in the list; rows added
 * later carry tag -1. Deleting, moving and adding only change the rows and then renumber them.
 * SaveData uses the tags to find where the list's current file ended up, then rewrites the list
 * from the rows in order. A 250 ms timer drives the position bar from the preview player, which
 * exists only once a preview has started.
 */
#include "forms/uBackgroundMusicfrm.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "common/components/sound/uSoundLevel.h"
#include "entity/media/backgroundmusic/uBackgroundMusicList.h"
#include "entity/media/backgroundmusic/uTSSound_Player.h"

namespace {

// The role in column 0 that holds a row's tag: its index in the list when loaded, or -1 for a file
// added in this dialog.
constexpr int kTagRole = Qt::UserRole;
// The rows' alternating backgrounds, even rows first.
const QColor kEvenRow(254, 227, 222);
const QColor kOddRow(221, 227, 251);

}  // namespace

QStringList TBackgroundMusicForm::OpenSoundFiles(QWidget* Parent) {
  return QFileDialog::getOpenFileNames(
      Parent, QStringLiteral("选择声音文件"), QString(),
      QStringLiteral("声音文件 (*.mp3 *.wav *.wma *.ogg *.flac *.m4a *.aac *.mid);;所有文件 (*)"));
}

TBackgroundMusicForm::TBackgroundMusicForm(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("BackgroundMusicForm"));
  setWindowTitle(QStringLiteral("选择背景音乐文件"));
  setFixedSize(623, 454);
  auto button = [this](const QString& Caption, const char* Name, int Left, int Top) {
    auto* b = new QPushButton(Caption, this);
    b->setObjectName(QLatin1String(Name));
    b->setGeometry(Left, Top, 120, 28);
    return b;
  };
  btnAdd = button(QStringLiteral("新增音乐"), "btnAdd", 470, 65);
  btnDelete = button(QStringLiteral("删除音乐"), "btnDelete", 470, 105);
  btnUp = button(QStringLiteral("向上"), "btnUp", 470, 145);
  btnDown = button(QStringLiteral("向下"), "btnDown", 470, 185);
  btnVideoPreview = button(QStringLiteral("声音预览"), "btnVideoPreview", 470, 225);
  btnOk = button(QStringLiteral("确定"), "btnOk", 470, 365);
  btnCancel = button(QStringLiteral("取消"), "btnCancel", 470, 405);

  lvSound = new QTreeWidget(this);
  lvSound->setObjectName(QStringLiteral("lvSound"));
  lvSound->setGeometry(16, 65, 417, 368);
  lvSound->setColumnCount(3);
  lvSound->setHeaderLabels(
      {QStringLiteral("序号"), QStringLiteral("声音名称"), QStringLiteral("声音路径")});
  lvSound->setColumnWidth(0, 40);
  lvSound->setColumnWidth(1, 130);
  // The path column takes the rest of the 417-pixel width: 417 - 40 - 130 - 25 = 222.
  lvSound->setColumnWidth(2, 417 - 40 - 130 - 25);
  lvSound->setRootIsDecorated(false);
  lvSound->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lvSound->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvSound->setEditTriggers(QAbstractItemView::NoEditTriggers);

  btnPlay = new QPushButton(QStringLiteral("播放"), this);
  btnPlay->setObjectName(QStringLiteral("btnPlay"));
  btnPlay->setGeometry(16, 12, 50, 25);
  btnStop = new QPushButton(QStringLiteral("停止"), this);
  btnStop->setObjectName(QStringLiteral("btnStop"));
  btnStop->setGeometry(70, 12, 50, 25);
  TeTrackBar = new QSlider(Qt::Horizontal, this);
  TeTrackBar->setObjectName(QStringLiteral("TeTrackBar"));
  TeTrackBar->setGeometry(126, 12, 250, 25);
  // The bar shows the play position in thousandths of the duration and only displays it; the timer
  // below enables it.
  TeTrackBar->setRange(0, 1000);
  TeTrackBar->setEnabled(false);
  auto* volume = new QLabel(QStringLiteral("音量控制："), this);
  volume->setGeometry(386, 16, 70, 17);
  tbSoundLevel = new QSlider(Qt::Horizontal, this);
  tbSoundLevel->setObjectName(QStringLiteral("tbSoundLevel"));
  tbSoundLevel->setGeometry(456, 12, 150, 25);
  tbSoundLevel->setRange(TSoundLevel::Min, TSoundLevel::Max);

  connect(btnAdd, &QPushButton::clicked, this, [this] { AddFiles(OpenSoundFiles(this)); });
  connect(btnDelete, &QPushButton::clicked, this, [this] {
    const QList<QTreeWidgetItem*> selected = lvSound->selectedItems();
    // Deleting a tree item also takes it out of the tree, so the remaining rows are renumbered
    // afterwards.
    for (QTreeWidgetItem* item : selected) delete item;
    Renumber();
    lvSound->setFocus();
  });
  connect(btnUp, &QPushButton::clicked, this, [this] { MoveSelected(true); });
  connect(btnDown, &QPushButton::clicked, this, [this] { MoveSelected(false); });
  connect(btnVideoPreview, &QPushButton::clicked, this, [this] { Preview(); });
  connect(btnPlay, &QPushButton::clicked, this, [this] {
    btnPlay->setEnabled(false);
    Preview();
    btnPlay->setEnabled(true);
  });
  connect(btnStop, &QPushButton::clicked, this, [this] {
    if (FPreview) FPreview->Stop();
    lvSound->setFocus();
  });
  connect(tbSoundLevel, &QSlider::valueChanged, this, [this](int Level) {
    // The volume bar affects only the preview player, and only once one exists; Preview also
    // applies the level when it makes a new player.
    if (FPreview) FPreview->SetSoundLevel(Level);
  });
  connect(btnOk, &QPushButton::clicked, this, [this] {
    SaveData();
    accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, [this] {
    // -1 stands for no player. Example: 30000 ms played of 120000 ms gives 30000 * 1000 / 120000 =
    // 250 on the 0..1000 bar. A zero or unknown duration disables the bar and sets it to 0.
    const std::int64_t duration = FPreview ? FPreview->DurationMs() : -1;
    TeTrackBar->setEnabled(duration > 0);
    TeTrackBar->setValue(duration > 0 ? static_cast<int>(FPreview->PositionMs() * 1000 / duration)
                                      : 0);
  });
  timer->start(250);
}

TBackgroundMusicForm::~TBackgroundMusicForm() = default;

void TBackgroundMusicForm::SetParameter(std::int32_t SoundLevel) {
  tbSoundLevel->setValue(TSoundLevel::Clamp(SoundLevel));
}

void TBackgroundMusicForm::AddRow(const QString& Path, int Tag) {
  auto* item = new QTreeWidgetItem(lvSound);
  item->setText(1, QFileInfo(Path).fileName());
  item->setText(2, Path);
  item->setData(0, kTagRole, Tag);
}

void TBackgroundMusicForm::Renumber() {
  for (int i = 0; i < lvSound->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = lvSound->topLevelItem(i);
    item->setText(0, QString::number(i + 1));
    for (int c = 0; c < 3; ++c) item->setBackground(c, i % 2 == 0 ? kEvenRow : kOddRow);
  }
}

void TBackgroundMusicForm::LoadData() {
  lvSound->clear();
  if (!BackgroundMusicList) return;
  {
    auto guard = BackgroundMusicList->Lock();
    for (int i = 0; i < BackgroundMusicList->Count(); ++i)
      AddRow(BackgroundMusicList->Item(i).SoundPath, i);
  }
  Renumber();
  // On an empty list topLevelItem(-1) returns null and nothing is selected; otherwise the last row
  // is scrolled to and made current.
  if (QTreeWidgetItem* last = lvSound->topLevelItem(lvSound->topLevelItemCount() - 1)) {
    lvSound->scrollToItem(last);
    lvSound->setCurrentItem(last);
  }
}

void TBackgroundMusicForm::AddFiles(const QStringList& Files) {
  for (const QString& file : Files) AddRow(file, -1);
  Renumber();
  if (!Files.isEmpty()) {
    QTreeWidgetItem* last = lvSound->topLevelItem(lvSound->topLevelItemCount() - 1);
    lvSound->scrollToItem(last);
    lvSound->setCurrentItem(last);
    lvSound->setFocus();
  }
}

// Moves every selected row one place as a block. The rows are gathered by index and sorted; if the
// block already touches the end it would move past, nothing moves. Moving down walks the rows from
// the bottom, so each row lands in a place already vacated: rows 2 and 3 going down become rows 4
// and 3.
void TBackgroundMusicForm::MoveSelected(bool Up) {
  const int count = lvSound->topLevelItemCount();
  std::vector<int> rows;
  for (QTreeWidgetItem* item : lvSound->selectedItems())
    rows.push_back(lvSound->indexOfTopLevelItem(item));
  if (rows.empty()) return;
  std::sort(rows.begin(), rows.end());
  // Nothing moves past an end.
  if ((Up && rows.front() == 0) || (!Up && rows.back() == count - 1)) {
    lvSound->setFocus();
    return;
  }
  if (!Up) std::reverse(rows.begin(), rows.end());
  for (int row : rows) {
    QTreeWidgetItem* item = lvSound->takeTopLevelItem(row);
    lvSound->insertTopLevelItem(Up ? row - 1 : row + 1, item);
    item->setSelected(true);
    lvSound->scrollToItem(item);
  }
  Renumber();
  lvSound->setFocus();
}

QStringList TBackgroundMusicForm::RowPaths() const {
  QStringList paths;
  for (int i = 0; i < lvSound->topLevelItemCount(); ++i) paths << lvSound->topLevelItem(i)->text(2);
  return paths;
}

void TBackgroundMusicForm::SaveData() {
  if (!BackgroundMusicList) return;
  auto guard = BackgroundMusicList->Lock();
  // Looks for the row whose tag equals the old current index, which is where the current file
  // moved. If no row carries that tag, the old index is kept while it is in range, is clamped to
  // the last row (or 0 when there are no rows) when it is past the end, and becomes 0 when it is
  // below 0. Example: tags 0,1,2 with current 2; deleting row 0 leaves tag 2 at row 1, so current
  // becomes 1.
  const int old = BackgroundMusicList->CurrentIndex;
  const int rows = lvSound->topLevelItemCount();
  int current = -1;
  for (int i = 0; i < rows; ++i)
    if (lvSound->topLevelItem(i)->data(0, kTagRole).toInt() == old) current = i;
  if (current < 0) {
    if (old >= 0 && old < rows)
      current = old;
    else
      current = old < 0 ? 0 : std::max(rows - 1, 0);
  }
  BackgroundMusicList->Clear();
  for (const QString& path : RowPaths()) BackgroundMusicList->Add(path);
  BackgroundMusicList->CurrentIndex = current;
}

void TBackgroundMusicForm::Preview() {
  QTreeWidgetItem* item = lvSound->currentItem();
  const QString path = item ? item->text(2) : QString();
  // Only an existing file is played. A new player replaces any earlier one and starts at the bar's
  // current volume. Without a usable row, any earlier player is left as it is.
  if (!path.isEmpty() && QFileInfo(path).isFile()) {
    FPreview = std::make_unique<TTSSound_Player>(path, nullptr);
    FPreview->SetSoundLevel(tbSoundLevel->value());
    FPreview->Play();
  }
  lvSound->setFocus();
}
