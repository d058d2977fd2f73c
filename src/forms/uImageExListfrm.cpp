/*
 * Edits a picture group in a dialog. Each row is a TImageExRow that carries its path, its effect
 * name and the index it had in the list (its tag). 确定 writes the rows back through SaveData, and
 * only when the pause time is acceptable. A combo box laid over the selected row's effect cell
 * changes that row's effect, and clicks, arrow keys and effect choices preview the selected
 * picture. The auto-preview timer steps the selection down the rows and previews each one; most
 * editing actions stop it first.
 */
#include "forms/uImageExListfrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "common/components/picshow/uPicShowEffects.h"
#include "common/components/threads/uTickCountTime.h"
#include "common/components/threads/uTime.h"
#include "entity/media/picex/uImageExList.h"
#include "views/components/uDialogPopups.h"
#include "views/dialogs/uMessageDlgForm.h"
#include "views/media/picex/uPicShowPreview.h"

namespace {

// The highlight colour for selected rows; the odd and even colours alternate the row backgrounds,
// with EvenBack on row 0.
const QColor SelectedBack(49, 106, 197);
const QColor OddBack(221, 227, 251);
const QColor EvenBack(254, 227, 222);
const QColor GridLine(192, 192, 192);

// A picture row: its texts and the free-standing item it edits.
class TImageExRow : public QTreeWidgetItem {
 public:
  TImageExRow() : QTreeWidgetItem(UserType) {}
  TImageExItem Item;
};

// Rows 19 pixels high in alternating colours, with grid lines.
class TImageExRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), TImageExListFrom::RowHeight};
  }

  // The grid lines are drawn on top of the base painting: one along the bottom of each cell and
  // one down its right edge.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(GridLine);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
  }

 protected:
  // Row parity picks the background: rows 0 and 2 get EvenBack, rows 1 and 3 get OddBack.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->backgroundBrush = index.row() % 2 ? OddBack : EvenBack;
  }
};

// The same highlight is set for the active and inactive groups, so the selection keeps its colour
// when the list loses focus.
void SetSelectionColours(QWidget* w) {
  QPalette palette = w->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Highlight, SelectedBack);
    palette.setColor(group, QPalette::HighlightedText, Qt::white);
  }
  w->setPalette(palette);
}

// Checks the item type before the static cast; any other item, or null, gives nullptr.
TImageExRow* AsRow(QTreeWidgetItem* Item) {
  return Item && Item->type() == QTreeWidgetItem::UserType ? static_cast<TImageExRow*>(Item)
                                                           : nullptr;
}

}  // namespace

// aClock, when given, drives both the preview and the pause timer; without it the timer comes from
// TTime::CreateInstance.
TImageExListFrom::TImageExListFrom(QWidget* parent, TClock aClock) : QDialog(parent) {
  setObjectName(QStringLiteral("ImageExListFrom"));
  setWindowTitle(QStringLiteral("选择图片组"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(643, 486);

  auto button = [this](const QString& caption, const char* name, const QRect& geometry) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setGeometry(geometry);
    return b;
  };
  btnAdd = button(QStringLiteral("新增图片"), "btnAdd", {19, 10, 75, 25});
  btnDelete = button(QStringLiteral("删除图片"), "btnDelete", {100, 10, 75, 25});
  btnUp = button(QStringLiteral("向上"), "btnUp", {197, 10, 59, 25});
  btnDown = button(QStringLiteral("向下"), "btnDown", {262, 10, 59, 25});
  btnPreview = button(QStringLiteral("图像预览"), "btnPreview", {467, 84, 128, 37});
  btnOK = button(QStringLiteral("确定"), "btnOK", {495, 397, 96, 33});
  btnCancel = button(QStringLiteral("取消"), "btnCancel", {495, 437, 96, 33});

  // The list shows its captions in its own header bar above the rows.
  lvImage = new QTreeWidget(this);
  lvImage->setObjectName(QStringLiteral("lvImage"));
  lvImage->setGeometry(16, 43, 417, 23 + 368);
  lvImage->setColumnCount(ColumnCount);
  lvImage->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("图片名称"),
                            QStringLiteral("显示特效"), QStringLiteral("图片路径")});
  lvImage->setRootIsDecorated(false);
  lvImage->setItemsExpandable(false);
  lvImage->setUniformRowHeights(true);
  lvImage->setAllColumnsShowFocus(true);
  lvImage->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lvImage->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvImage->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvImage->setItemDelegate(new TImageExRowDelegate(lvImage));
  SetSelectionColours(lvImage);
  QHeaderView* header = lvImage->header();
  header->setSectionsMovable(false);
  header->setStretchLastSection(true);
  {
    const QSignalBlocker blocker(header);
    header->resizeSection(ColNumber, 40);
    header->resizeSection(ColName, 90);
    header->resizeSection(ColEffect, 115);
    // The path column gets the remaining width, 417 - 40 - 90 - 115 - 25 = 147 pixels, and also
    // stretches with the header.
    header->resizeSection(ColPath, lvImage->width() - 40 - 90 - 115 - 25);
  }
  // The chooser sits over the effect column; the path column only stretches.
  connect(header, &QHeaderView::sectionResized, this, [this](int logicalIndex) {
    // Any column resize except that of the stretching path column can shift the effect cell, so
    // the chooser is hidden rather than left out of place.
    if (logicalIndex != ColPath) HideComboBox();
  });
  connect(lvImage, &QTreeWidget::itemSelectionChanged, this, &TImageExListFrom::OnSelectionChanged);
  connect(lvImage, &QAbstractItemView::clicked, this, &TImageExListFrom::OnListClick);
  lvImage->installEventFilter(this);

  // On the rows' own surface, so that it scrolls with its row.
  FComboBox = new QComboBox(lvImage->viewport());
  FComboBox->setObjectName(QStringLiteral("cbEffect"));
  FComboBox->setEditable(false);
  FComboBox->setMaxVisibleItems(5);
  FComboBox->setStyleSheet(QStringLiteral("QComboBox { background: rgb(230, 230, 230); }"));
  // The random entry comes first, at index 0, followed by the named effects.
  FComboBox->addItem(TPicShowEffects::RandomEffectName());
  FComboBox->addItems(TPicShowEffects::Names());
  FComboBox->hide();
  // activated fires only on a user's choice, not when ShowComboBox sets the index.
  connect(FComboBox, &QComboBox::activated, this, &TImageExListFrom::ChooseEffect);

  FPreview = new TPicShowPreview(this, aClock);
  FPreview->setObjectName(QStringLiteral("imgPreview"));
  FPreview->setGeometry(448, 126, 179, 169);
  btnAutoPreview = new QToolButton(this);
  btnAutoPreview->setObjectName(QStringLiteral("btnAutoPreview"));
  btnAutoPreview->setGeometry(595, 86, 24, 34);
  btnAutoPreview->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  btnAutoPreview->setToolTip(QStringLiteral("自动预览全部图片"));

  cbAutoModel = new QCheckBox(QStringLiteral("自动幻灯片模式"), this);
  cbAutoModel->setObjectName(QStringLiteral("cbAutoModel"));
  cbAutoModel->move(24, 440);
  cbAutoModel->adjustSize();
  lblPauseTime = new QLabel(QStringLiteral("图像停顿时间"), this);
  lblPauseTime->move(153, 442);
  lblPauseTime->adjustSize();
  edtPauseTime = new QLineEdit(this);
  edtPauseTime->setObjectName(QStringLiteral("edtPauseTime"));
  edtPauseTime->setGeometry(235, 437, 42, 22);
  edtPauseTime->setMaxLength(9);
  lblSecond = new QLabel(QStringLiteral("[秒]"), this);
  lblSecond->move(284, 442);
  lblSecond->adjustSize();
  cbEnableEffect = new QCheckBox(QStringLiteral("开启显示特效"), this);
  cbEnableEffect->setObjectName(QStringLiteral("cbEnableEffect"));
  cbEnableEffect->move(24, 463);
  cbEnableEffect->adjustSize();
  connect(cbAutoModel, &QCheckBox::toggled, this, &TImageExListFrom::ShowPauseControls);
  ShowPauseControls(false);

  dlgOpenPic = new QFileDialog(this, QStringLiteral("选择图片文件"));
  dlgOpenPic->setObjectName(QStringLiteral("dlgOpenPic"));
  TDialogPopups::HideOnClose(dlgOpenPic);
  dlgOpenPic->setFileMode(QFileDialog::ExistingFiles);
  dlgOpenPic->setAcceptMode(QFileDialog::AcceptOpen);
  dlgOpenPic->setNameFilter(PictureFilter());

  AutoPreviewTimer = new QTimer(this);
  AutoPreviewTimer->setInterval(AutoPreviewInterval);
  connect(AutoPreviewTimer, &QTimer::timeout, this, &TImageExListFrom::OnAutoPreviewTimer);
  if (aClock)
    Time = std::make_unique<TTickCountTime>(aClock);
  else
    Time = TTime::CreateInstance();

  connect(btnAdd, &QPushButton::clicked, this, &TImageExListFrom::AddPictures);
  connect(btnDelete, &QPushButton::clicked, this, &TImageExListFrom::DeletePictures);
  connect(btnUp, &QPushButton::clicked, this, &TImageExListFrom::MoveUp);
  connect(btnDown, &QPushButton::clicked, this, &TImageExListFrom::MoveDown);
  connect(btnPreview, &QPushButton::clicked, this, [this] {
    StopAutoPreview();
    PreviewSelected();
  });
  connect(btnAutoPreview, &QToolButton::clicked, this, &TImageExListFrom::StartAutoPreview);
  connect(btnOK, &QPushButton::clicked, this, &TImageExListFrom::accept);
  connect(btnCancel, &QPushButton::clicked, this, &TImageExListFrom::reject);
}

TImageExListFrom::~TImageExListFrom() = default;

QString TImageExListFrom::PictureFilter() {
  return QStringLiteral("All (*.gif *.png *.apf *.jpg *.jpeg *.bmp *.ico *.emf *.wmf)");
}

TImageExItem* TImageExListFrom::RowItem(int Row) const {
  TImageExRow* row = AsRow(lvImage->topLevelItem(Row));
  return row ? &row->Item : nullptr;
}

// Prefers the current item when it is selected; otherwise returns the first selected row from the
// top, or nullptr when no row is selected.
QTreeWidgetItem* TImageExListFrom::SelectedRow() const {
  QTreeWidgetItem* current = lvImage->currentItem();
  if (current && current->isSelected()) return current;
  for (int i = 0; i < lvImage->topLevelItemCount(); ++i)
    if (lvImage->topLevelItem(i)->isSelected()) return lvImage->topLevelItem(i);
  return nullptr;
}

bool TImageExListFrom::AutoPreviewRunning() const {
  return AutoPreviewTimer->isActive();
}

void TImageExListFrom::ShowPauseControls(bool Visible) {
  lblPauseTime->setVisible(Visible);
  edtPauseTime->setVisible(Visible);
  lblSecond->setVisible(Visible);
}

// Numbers the new row from the count before it is added, so appending to 3 rows gives 4; the tag
// is kept in the row's item for SaveData.
QTreeWidgetItem* TImageExListFrom::AppendRow(const QString& Path, const QString& EffectName,
                                             int EffectStyle, int Tag) {
  auto* row = new TImageExRow;
  row->setText(ColNumber, QString::number(lvImage->topLevelItemCount() + 1));
  row->setText(ColName, QFileInfo(Path).fileName());
  row->setText(ColEffect, EffectName);
  row->setText(ColPath, Path);
  row->Item.ImagePath = Path;
  row->Item.EffectStyle = EffectStyle;
  row->Item.Tag = Tag;
  lvImage->addTopLevelItem(row);
  return row;
}

// Each row gets tag i, its index in the list, and shows the effect name derived from the stored
// style. Only the last row ends up selected and current. The three settings are shown from the
// dialog's own fields.
void TImageExListFrom::LoadData() {
  lvImage->clear();
  if (ImageExList) {
    auto guard = ImageExList->Lock();
    for (int i = 0; i < ImageExList->Count(); ++i) {
      const TImageExItem& item = ImageExList->Item(i);
      AppendRow(item.ImagePath, TPicShowEffects::GetEffectStyle(item.EffectStyle), item.EffectStyle,
                i);
    }
  }
  if (QTreeWidgetItem* last = lvImage->topLevelItem(lvImage->topLevelItemCount() - 1)) {
    lvImage->scrollToItem(last);
    SelectOnly(last);
  }
  edtPauseTime->setText(QString::number(AutoModel_PauseTime));
  cbAutoModel->setChecked(AutoModel);
  cbEnableEffect->setChecked(EnableEffect);
  ShowPauseControls(cbAutoModel->isChecked());
}

std::optional<int> TImageExListFrom::PauseTime() const {
  // Accepts an optional plus sign, leading zeros and surrounding blanks. Examples: " 0012 " gives
  // 12; "000" leaves "0" and gives nullopt; five or more significant digits give MaxPauseTime
  // without converting; anything else, such as "1.5", gives nullopt.
  static const QRegularExpression digits(QStringLiteral("^\\+?0*(\\d+)$"));
  const QRegularExpressionMatch match = digits.match(edtPauseTime->text().trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const QString significant = match.captured(1);
  if (significant.size() > 4) return MaxPauseTime;
  const int seconds = significant.toInt();
  if (seconds < 1) return std::nullopt;
  return std::min(seconds, MaxPauseTime);
}

// Returns false, leaving everything unchanged, only when the automatic mode is checked and the
// pause box holds no valid time.
bool TImageExListFrom::SaveData() {
  std::optional<int> pause = PauseTime();
  if (!pause) {
    if (cbAutoModel->isChecked()) {
      TMessageDlgForm::OutHint(
          QStringLiteral("图像停顿时间必须是1到%1之间的整数（秒），请重新输入。")
              .arg(MaxPauseTime));
      edtPauseTime->setFocus();
      edtPauseTime->selectAll();
      return false;
    }
    // The box is hidden without the automatic mode: its text is no reason
    // to refuse the pictures, and the pause stays as it was.
    pause = AutoModel_PauseTime;
  }

  const int count = lvImage->topLevelItemCount();
  if (ImageExList) {
    auto guard = ImageExList->Lock();
    // The current picture keeps its file. Rows added here carry Tag -1 and
    // were never current.
    int found = -1;
    // Searches only when the old index is valid, and stops at the first row whose tag matches.
    // Example: loaded tags 0,1,2 with CurrentIndex 1; moving that row to the top gives found 0. If
    // no row matches, the old index is clamped into 0..count-1, so for an empty list an old index
    // of 0 or more becomes -1.
    for (int i = 0; CurrentIndex >= 0 && i < count && found < 0; ++i)
      if (RowItem(i)->Tag == CurrentIndex) found = i;
    if (found >= 0)
      CurrentIndex = found;
    else if (CurrentIndex < 0)
      CurrentIndex = 0;
    else if (CurrentIndex >= count)
      CurrentIndex = count - 1;

    ImageExList->Clear();
    for (int i = 0; i < count; ++i) {
      const QTreeWidgetItem* row = lvImage->topLevelItem(i);
      TImageExItem& item = ImageExList->Add();
      // The effect is read back from the column's text, so whatever the chooser put there is what
      // gets stored; the rows' own EffectStyle is not used.
      item.EffectStyle = TPicShowEffects::GetEffectIndex(row->text(ColEffect));
      item.ImagePath = row->text(ColPath);
    }
  }
  AutoModel = cbAutoModel->isChecked();
  AutoModel_PauseTime = *pause;
  EnableEffect = cbEnableEffect->isChecked();
  return true;
}

// Closes only after SaveData succeeds; a refused pause time keeps the dialog open with the box
// focused.
void TImageExListFrom::accept() {
  StopAutoPreview();
  if (!SaveData()) return;
  QDialog::accept();
}

void TImageExListFrom::reject() {
  StopAutoPreview();
  QDialog::reject();
}

void TImageExListFrom::AddPictures() {
  StopAutoPreview();
  if (dlgOpenPic->exec() != QDialog::Accepted) return;
  AddPictureFiles(dlgOpenPic->selectedFiles());
}

void TImageExListFrom::AddPictureFiles(const QStringList& Files) {
  QTreeWidgetItem* last = nullptr;
  // Blank names are skipped. Each new row starts with the random effect, style 0 and tag -1, and
  // the last row added becomes current without clearing the selection already there.
  for (const QString& file : Files)
    if (!file.trimmed().isEmpty())
      last = AppendRow(file, TPicShowEffects::RandomEffectName(), 0, -1);
  if (!last) return;
  lvImage->scrollToItem(last);
  // Rows already selected stay selected.
  last->setSelected(true);
  lvImage->setCurrentItem(last, 0, QItemSelectionModel::NoUpdate);
  lvImage->setFocus();
  Renumber();
}

void TImageExListFrom::DeletePictures() {
  StopAutoPreview();
  lvImage->setUpdatesEnabled(false);
  // Walks from the bottom, so taking a row out never shifts the rows still to be checked; painting
  // is paused until all of them are gone.
  for (int i = lvImage->topLevelItemCount() - 1; i >= 0; --i)
    if (lvImage->topLevelItem(i)->isSelected()) delete lvImage->takeTopLevelItem(i);
  lvImage->setUpdatesEnabled(true);
  lvImage->setFocus();
  Renumber();
}

void TImageExListFrom::MoveUp() {
  StopAutoPreview();
  MoveSelected(true);
  Renumber();
}

void TImageExListFrom::MoveDown() {
  StopAutoPreview();
  MoveSelected(false);
  Renumber();
}

// Moves the selected rows one place as a block, or not at all when the block already touches that
// end. Up takes the rows top-down and down takes them bottom-up, so each row lands in a place
// already vacated: rows 2 and 3 going up end at 1 and 2.
void TImageExListFrom::MoveSelected(bool Up) {
  QList<int> rows;
  for (int i = 0; i < lvImage->topLevelItemCount(); ++i)
    if (lvImage->topLevelItem(i)->isSelected()) rows << i;
  if (rows.isEmpty()) return;
  lvImage->setFocus();
  // The block moves only while it has room to.
  if (Up ? rows.first() == 0 : rows.last() == lvImage->topLevelItemCount() - 1) return;
  QTreeWidgetItem* current = lvImage->currentItem();
  QList<QTreeWidgetItem*> moved;
  {
    // Signals are blocked and FMovingRows is set, so the selection churn of taking rows out and
    // reinserting them does not move the chooser midway.
    FMovingRows = true;
    const QSignalBlocker blocker(lvImage);
    // Taking a row out keeps the row and its item; only its selection goes.
    if (Up) {
      for (int row : rows) {
        QTreeWidgetItem* item = lvImage->takeTopLevelItem(row);
        lvImage->insertTopLevelItem(row - 1, item);
        moved << item;
      }
    } else {
      for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        QTreeWidgetItem* item = lvImage->takeTopLevelItem(*it);
        lvImage->insertTopLevelItem(*it + 1, item);
        moved << item;
      }
    }
    // Taking rows out drops their selection, so the moved rows are selected again, and the
    // previous current item is restored without touching that selection.
    lvImage->clearSelection();
    for (QTreeWidgetItem* item : moved) item->setSelected(true);
    if (current && moved.contains(current))
      lvImage->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    FMovingRows = false;
  }
  lvImage->scrollToItem(moved.last());
}

// Numbers are 1-based and follow the rows' current order; the chooser is hidden because its row
// may have moved.
void TImageExListFrom::Renumber() {
  for (int i = 0; i < lvImage->topLevelItemCount(); ++i)
    lvImage->topLevelItem(i)->setText(ColNumber, QString::number(i + 1));
  HideComboBox();
}

void TImageExListFrom::SelectOnly(QTreeWidgetItem* Row) {
  lvImage->setCurrentItem(Row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Does nothing without a selected row. With effects enabled, effect index 0 asks TPicShowEffects
// for a random style and any other index is passed on as it is; with effects off, the picture is
// shown plainly.
void TImageExListFrom::PreviewSelected() {
  QTreeWidgetItem* row = SelectedRow();
  if (!row) return;
  const int effect = TPicShowEffects::GetEffectIndex(row->text(ColEffect));
  TPicShowEx& show = FPreview->PicShowEx();
  if (cbEnableEffect->isChecked()) {
    show.EnableEffect(true);
    // An unknown effect (-1) is ignored by the player: the previous style
    // stays, as it does in the slideshow.
    show.SetStyle(effect == 0 ? TPicShowEffects::RandomStyle() : effect);
  } else {
    show.EnableEffect(false);
  }
  FPreview->SetPic(row->text(ColPath));
  FPreview->Execute();
  FPreview->show();
  if (lvImage->isVisible() && lvImage->isEnabled()) lvImage->setFocus();
}

// Stops a running preview, writes the chosen name into the selected row's effect column and
// previews the row with it; an out-of-range index changes nothing.
void TImageExListFrom::ChooseEffect(int Index) {
  if (FPreview->Busy()) FPreview->Stop();
  QTreeWidgetItem* row = SelectedRow();
  if (!row || Index < 0 || Index >= FComboBox->count()) return;
  row->setText(ColEffect, FComboBox->itemText(Index));
  PreviewSelected();
}

// The chooser stays hidden for the whole run, because FComboBoxVisible false makes ShowComboBox
// hide it. The first picture is previewed at once, and in automatic mode the pause is measured
// from here.
void TImageExListFrom::StartAutoPreview() {
  FComboBoxVisible = false;
  HideComboBox();
  PreviewSelected();
  if (cbAutoModel->isChecked()) Time->SetStartPoint();
  AutoPreviewTimer->start();
}

// Stops the timer and any running preview, and lets the chooser show again over the selected row.
void TImageExListFrom::StopAutoPreview() {
  AutoPreviewTimer->stop();
  if (FPreview->Busy()) FPreview->Stop();
  FComboBoxVisible = true;
  ShowComboBox();
}

// Guards against re-entry; TReset clears the flag on every exit path, including the early returns.
void TImageExListFrom::OnAutoPreviewTimer() {
  if (IsDoingAutoPreviewTimer) return;
  IsDoingAutoPreviewTimer = true;
  struct TReset {
    bool& Flag;
    ~TReset() { Flag = false; }
  } reset{IsDoingAutoPreviewTimer};

  // In automatic mode, waits until the pause has passed, taking the box's value when it is valid
  // and the saved one otherwise: 3 seconds become 3000 ms.
  if (cbAutoModel->isChecked() &&
      !Time->OverTime(std::int64_t(PauseTime().value_or(AutoModel_PauseTime)) * 1000))
    return;
  QTreeWidgetItem* row = SelectedRow();
  if (FPreview->Busy() || !row) return;
  const int index = lvImage->indexOfTopLevelItem(row);
  // At the last row the run ends and the chooser comes back, as in StopAutoPreview but without
  // stopping the preview.
  if (index >= lvImage->topLevelItemCount() - 1) {
    AutoPreviewTimer->stop();
    FComboBoxVisible = true;
    ShowComboBox();
    return;
  }
  lvImage->clearSelection();
  SelectOnly(lvImage->topLevelItem(index + 1));
  lvImage->setFocus();
  PreviewSelected();
}

void TImageExListFrom::OnSelectionChanged() {
  if (FMovingRows || !FComboBoxVisible) return;
  ShowComboBox();
}

void TImageExListFrom::OnListClick() {
  StopAutoPreview();
  PreviewSelected();
}

// Moves the single selection one row up or down and previews it. Returns false without a selected
// row, so the list handles the key itself; at the first or last row the key is swallowed and
// nothing changes.
bool TImageExListFrom::OnListKey(int Key) {
  QTreeWidgetItem* row = SelectedRow();
  if (!row) return false;
  const int index = lvImage->indexOfTopLevelItem(row);
  const int target = Key == Qt::Key_Up ? index - 1 : index + 1;
  if (target < 0 || target >= lvImage->topLevelItemCount()) return true;
  StopAutoPreview();
  lvImage->clearSelection();
  SelectOnly(lvImage->topLevelItem(target));
  lvImage->scrollToItem(lvImage->topLevelItem(target));
  PreviewSelected();
  return true;
}

// Only unmodified Up and Down presses on the list are taken over; everything else goes to the base
// filter.
bool TImageExListFrom::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == lvImage && Event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(Event);
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
        key->modifiers() == Qt::NoModifier)
      return OnListKey(key->key());
  }
  return QDialog::eventFilter(Watched, Event);
}

void TImageExListFrom::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // The rows have their places only now.
  if (FComboBox->isVisibleTo(lvImage->viewport())) PlaceComboBox();
}

void TImageExListFrom::ShowComboBox() {
  QTreeWidgetItem* row = SelectedRow();
  if (!row || !FComboBoxVisible) {
    HideComboBox();
    return;
  }
  {
    const QSignalBlocker blocker(FComboBox);
    // Shows the row's effect, or no entry when its text matches none, without emitting change
    // signals.
    FComboBox->setCurrentIndex(FComboBox->findText(row->text(ColEffect)));
  }
  PlaceComboBox();
  FComboBox->raise();
  FComboBox->show();
}

void TImageExListFrom::PlaceComboBox() {
  QTreeWidgetItem* row = SelectedRow();
  if (!row) return;
  const QRect cell = lvImage->visualItemRect(row);
  const QHeaderView* header = lvImage->header();
  // Placed in the effect column horizontally and on the row's rectangle vertically, never shorter
  // than RowHeight. Both positions are in viewport coordinates, matching the chooser's parent.
  FComboBox->setGeometry(header->sectionViewportPosition(ColEffect), cell.top(),
                         header->sectionSize(ColEffect), std::max(cell.height(), RowHeight));
}

void TImageExListFrom::HideComboBox() {
  FComboBox->hide();
}
