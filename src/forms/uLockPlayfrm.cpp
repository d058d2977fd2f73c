/*
 * Asks one yes-or-no question with a checkbox. Ask runs the dialog modally and returns nullopt on
 * cancel, or the checkbox state on OK.
 */
#include "forms/uLockPlayfrm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TLockPlayForm::TLockPlayForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("锁定视图"));
  setFixedSize(392, 264);
  auto* layout = new QVBoxLayout(this);
  cbPausePlay = new QCheckBox(QStringLiteral("锁定视图时，是否暂停视图画面的播放。"), this);
  cbPausePlay->setObjectName("cbPausePlay");
  auto* note = new QLabel(
      QStringLiteral(
          "锁定视图功能：在直播时不管你是否切换视图，视频画面将始终停留在被锁定的视图上。"),
      this);
  note->setWordWrap(true);
  layout->addWidget(cbPausePlay);
  layout->addWidget(note);
  layout->addStretch();
  auto* buttons = new QHBoxLayout();
  btnOk = new QPushButton(QStringLiteral("确定"), this);
  btnOk->setObjectName("btnOk");
  btnCancel = new QPushButton(QStringLiteral("取消"), this);
  btnCancel->setObjectName("btnCancel");
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // finished fires however the dialog closes, so IsPausePlay is always copied from the box; Ask
  // reads it only after an accepted close.
  connect(this, &QDialog::finished, this, [this] { IsPausePlay = cbPausePlay->isChecked(); });
}

std::optional<bool> TLockPlayForm::Ask(QWidget* parent) {
  TLockPlayForm form(parent);
  // Any result other than Accepted, including closing the window, counts as cancel.
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.IsPausePlay;
}
