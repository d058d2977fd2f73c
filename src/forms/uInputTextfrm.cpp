/*
 * Asks for one plain, possibly multi-line text: the caller loads it with SetText, runs the dialog
 * and reads Text back, line breaks included.
 */
#include "uInputTextfrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TInputTextForm::TInputTextForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("文字输入框"));
  setObjectName(QStringLiteral("InputTextForm"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("请输入文字："), this));
  FEdit = new QPlainTextEdit(this);
  FEdit->setObjectName(QStringLiteral("edtText"));
  layout->addWidget(FEdit);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  ok->setObjectName(QStringLiteral("btnOK"));
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(420, 260);
}

void TInputTextForm::SetText(const QString& text) {
  // setPlainText replaces the whole content and also clears the editor's undo and redo history.
  FEdit->setPlainText(text);
}

QString TInputTextForm::Text() const {
  return FEdit->toPlainText();
}
