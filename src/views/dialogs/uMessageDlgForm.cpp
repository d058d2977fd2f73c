/*
 * Builds a fixed-size modal dialog with a wrapping label and three buttons, each of which ends the
 * dialog with its own result code, and centres it on the primary screen's available area. The
 * static helpers construct a dialog on the stack over the active window, hide the buttons they
 * don't need and run it. SetText shifts the two remaining buttons when the cancel button is
 * hidden, so it must be called after hiding it.
 */
#include "uMessageDlgForm.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int kClientWidth = 388;
constexpr int kClientHeight = 209;
constexpr int kButtonWidth = 77;
constexpr int kButtonTop = 160;
}  // namespace

TMessageDlgForm::TMessageDlgForm(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kClientWidth, kClientHeight);
  setModal(true);

  FHint = new QLabel(this);
  FHint->setObjectName(QStringLiteral("lblHint"));
  FHint->setTextFormat(Qt::PlainText);
  FHint->setWordWrap(true);
  FHint->setAlignment(Qt::AlignCenter);
  // The label spans the width less 24-pixel margins and ends 16 pixels above the buttons: 340 by
  // 120, from y 24 to 144.
  FHint->setGeometry(24, 24, kClientWidth - 48, kButtonTop - 40);

  auto makeButton = [this](const QString& caption, const char* name, int left, int result) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, kButtonTop, kButtonWidth, 25);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    return button;
  };
  // The buttons are 77 pixels wide and start at 51, 155 and 259, which puts them 104 pixels apart.
  FYes = makeButton(QStringLiteral("是"), "btnYes", 51, mrYes);
  FNo = makeButton(QStringLiteral("否"), "btnNo", 155, mrNo);
  FCancel = makeButton(QStringLiteral("取消"), "btnCancel", 259, mrCancel);
  FYes->setDefault(true);

  // Without a primary screen, the dialog keeps its default position.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desk = screen->availableGeometry();
    move(desk.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
  }
}

void TMessageDlgForm::reject() {
  // With cancel hidden, both OutHint's single button and AskYesNo's pair close as mrNo here, so
  // AskYesNo then returns false.
  done(FCancel->isHidden() ? mrNo : mrCancel);
}

void TMessageDlgForm::OutHint(const QString& Hint) {
  TMessageDlgForm dialog(QApplication::activeWindow());
  dialog.setWindowTitle(QStringLiteral("提示"));
  // The "否" button is reused as the single confirmation button, so its result stays mrNo.
  dialog.FNo->setText(QStringLiteral("确定"));
  dialog.FNo->setDefault(true);
  dialog.FHint->setText(Hint);
  dialog.FCancel->hide();
  dialog.FYes->hide();
  dialog.exec();
}

bool TMessageDlgForm::AskYesNo(const QString& Title, const QString& Question) {
  TMessageDlgForm dialog(QApplication::activeWindow());
  dialog.FCancel->hide();
  dialog.SetText(Title, Question);
  return dialog.exec() == mrYes;
}

void TMessageDlgForm::SetText(const QString& Title, const QString& Hint) {
  if (FCancel->isHidden()) {
    // Shifting yes by 40 and no by 60 places them at 91 and 215, leaving margins of 91 and 96 in
    // the 388-pixel width.
    FYes->move(FYes->x() + 40, FYes->y());
    FNo->move(FNo->x() + 60, FNo->y());
  }
  setWindowTitle(Title);
  FHint->setText(Hint);
}
