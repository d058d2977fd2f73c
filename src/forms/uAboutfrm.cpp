/*
 * Builds the fixed-size white about dialog by hand, placing each label and the OK button at
 * absolute positions, and centres it over the parent's window when one is given.
 */
#include "uAboutfrm.h"

#include <QLabel>
#include <QPushButton>

#include "common/consts/uPublicType.h"

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("关于"));
  setObjectName(QStringLiteral("AboutForm"));
  setFixedSize(530, 230);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  auto* logo = new QLabel(QStringLiteral("CADMYRA"), this);
  QFont big = logo->font();
  big.setPointSize(22);
  big.setBold(true);
  logo->setFont(big);
  logo->setGeometry(24, 24, 200, 60);

  auto* version =
      new QLabel(QStringLiteral("版本：Cadmyra ") + QString::fromLatin1(csSoftwareVer), this);
  version->setObjectName(QStringLiteral("lblVersion"));
  version->setGeometry(240, 40, 270, 24);
  auto* maker = new QLabel(QStringLiteral("Cadmyra 开发组 版权所有"), this);
  maker->setGeometry(240, 80, 270, 24);
  auto* web = new QLabel(QStringLiteral("cadmyra.example.org"), this);
  web->setGeometry(240, 110, 270, 24);

  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  ok->setObjectName(QStringLiteral("btnOK"));
  // The button sits 24 pixels in from the right and bottom edges: x = 530 - 24 - 80 = 426, y = 230
  // - 24 - 28 = 178.
  ok->setGeometry(530 - 24 - 80, 230 - 24 - 28, 80, 28);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // Moves the dialog so that its centre lands on the centre of the parent's top-level window.
  if (parent) move(parent->window()->geometry().center() - rect().center());
}
