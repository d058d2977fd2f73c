/*
 * Shows a modal cursor picker that lists each file of a TPageMedia_CursorList as an icon captioned
 * with its number, counting from 1. Ask runs the dialog and maps its result: Accepted gives Ok
 * with ChosenCursor, the extra code mrNo gives Disable, and anything else gives Cancel, the last
 * two carrying the preset number. BindButton connects a button so that a click hands Ask to the
 * current page's cursor through SelectCursor.
 */
#include "uSelectCursorfrm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "entity/programme/pagemedia/uCursorFile.h"
#include "entity/programme/pagemedia/uPageMedia_CursorList.h"
#include "entity/programme/uIScenePage.h"

TSelectCursorForm::TSelectCursorForm(const TPageMedia_CursorList& aCursorList, int aPreset,
                                     QWidget* parent)
    : QDialog(parent), FPreset(aPreset) {
  setObjectName(QStringLiteral("SelectCursorForm"));
  setWindowTitle(QStringLiteral("选择光标"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  auto* layout = new QVBoxLayout(this);
  lvCursor = new QListWidget(this);
  lvCursor->setObjectName(QStringLiteral("lvCursor"));
  lvCursor->setViewMode(QListView::IconMode);
  lvCursor->setIconSize(QSize(32, 32));
  lvCursor->setMovement(QListView::Static);
  lvCursor->setResizeMode(QListView::Adjust);
  lvCursor->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvCursor->setSelectionMode(QAbstractItemView::SingleSelection);
  for (int i = 0; i < aCursorList.Count(); ++i) {
    // A file that fails to load still gets its captioned entry, without an icon, so row i always
    // stands for cursor i + 1.
    const TCursorPicture picture = TCursorFile::Load(aCursorList.GetFilePath(i));
    auto* item = new QListWidgetItem(QString::number(i + 1), lvCursor);
    if (!picture.isNull()) item->setIcon(QIcon(QPixmap::fromImage(picture.Image)));
  }
  layout->addWidget(lvCursor);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  ok->setObjectName(QStringLiteral("btnOK"));
  auto* disable = new QPushButton(QStringLiteral("禁止光标"), this);
  disable->setObjectName(QStringLiteral("btnDisable"));
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  for (QPushButton* b : {ok, disable, cancel}) buttons->addWidget(b);
  layout->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(lvCursor, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  // done(mrNo) closes with a third result code, which Ask reads as Disable.
  connect(disable, &QPushButton::clicked, this, [this] { done(mrNo); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  setFixedSize(403, 369);
  // Centres the fixed-size window on the primary screen's available area; without a primary screen
  // the position is left to Qt.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void TSelectCursorForm::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // Preset numbers count from 1; a preset of 0 or beyond the list finds no item, so nothing is
  // preselected.
  if (QListWidgetItem* preset = lvCursor->item(FPreset - 1)) lvCursor->setCurrentItem(preset);
  lvCursor->setFocus();
}

int TSelectCursorForm::ChosenCursor() const {
  const QList<QListWidgetItem*> selected = lvCursor->selectedItems();
  // Example: with the third entry selected the result is 3; with no selection the preset comes
  // back unchanged.
  return selected.isEmpty() ? FPreset : lvCursor->row(selected.first()) + 1;
}

TPageMedia_Cursor::TSelection TSelectCursorForm::Ask(const TPageMedia_CursorList& aCursorList,
                                                     int aPreset) {
  TSelectCursorForm form(aCursorList, aPreset, QApplication::activeWindow());
  const int result = form.exec();
  if (result == QDialog::Accepted)
    return {TPageMedia_Cursor::TSelectResult::Ok, form.ChosenCursor()};
  if (result == mrNo) return {TPageMedia_Cursor::TSelectResult::Disable, aPreset};
  return {TPageMedia_Cursor::TSelectResult::Cancel, aPreset};
}

void TSelectCursorForm::BindButton(QAbstractButton* aButton, IScenePage* aScenePage) {
  if (!aButton || !aScenePage) return;
  // The button is the connection's context, so the connection ends with the button; aScenePage is
  // held as a raw pointer and must outlive the button.
  QObject::connect(aButton, &QAbstractButton::clicked, aButton, [aScenePage] {
    if (TPageMedia_Cursor* cursor = aScenePage->GetCurrentPageMediaCursor())
      cursor->SelectCursor(&TSelectCursorForm::Ask);
  });
}
