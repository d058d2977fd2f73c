/*
 * Builds the start-up welcome dialog: a large title, two buttons that both accept, and a check box
 * whose state is written to the system parameters on every click. The caller tells the two buttons
 * apart by IfLoadMyVideoProjecct, which only the template button sets before accepting.
 */
#include "uWelcomefrm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/params/uSystemParameter.h"
#include "common/uSystem.h"
#include "views/dialogs/uMessageDlgForm.h"

TWelcomeForm::TWelcomeForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("CADMYRA"));
  setObjectName(QStringLiteral("WelcomeForm"));
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("CADMYRA"), this);
  QFont big = title->font();
  // The title uses twice the default point size, in bold.
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);

  auto* buttons = new QHBoxLayout;
  FOpenMyVideo = new QPushButton(QStringLiteral("打开[我的视频]模板"), this);
  FOpenMyVideo->setObjectName(QStringLiteral("btnOpenMyVideo"));
  FEnter = new QPushButton(QStringLiteral("进入CADMYRA"), this);
  FEnter->setObjectName(QStringLiteral("btnEnter"));
  FEnter->setDefault(true);
  buttons->addWidget(FOpenMyVideo);
  buttons->addWidget(FEnter);
  layout->addLayout(buttons);

  FNoShow = new QCheckBox(QStringLiteral("不再显示这个对话框"), this);
  FNoShow->setObjectName(QStringLiteral("chkNoShow"));
  FNoShow->setChecked(false);
  layout->addWidget(FNoShow);

  connect(FOpenMyVideo, &QPushButton::clicked, this, [this] {
    IfLoadMyVideoProjecct = true;
    accept();
  });
  connect(FEnter, &QPushButton::clicked, this, &QDialog::accept);
  // Written at once on every click, so the choice holds even if the program
  // never gets as far as a normal exit.
  connect(FNoShow, &QCheckBox::clicked, this, [](bool checked) {
    QString error;
    // Checked means the dialog is not to be shown again, so the parameter gets the negation; on
    // failure the user sees the error, and the check box keeps its new state.
    if (!TSystemParameter::SetIfShowWelcomeForm(!checked, &error))
      TMessageDlgForm::OutHint(QStringLiteral("设置无法保存到 Config.ini:%1。").arg(error));
  });
  // The size comes from the layout's hint, at least 420×200, and is then fixed.
  setFixedSize(sizeHint().expandedTo(QSize(420, 200)));
}
