/*
 * Edits one subject line in a text box and refuses to close on OK while the text is too long. The
 * caller fills the box with SetText, runs the dialog and reads Text back. accept measures the text
 * with TUploadText::AnsiBytes; over the limit it shows a red hint and keeps the window open,
 * otherwise it clears the hint and closes as accepted.
 */
#include "forms/uInputChannelSummaryfrm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "business/webservice/uUploadText.h"

TInputChannelSummaryForm::TInputChannelSummaryForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("修改视频主题"));
  setObjectName(QStringLiteral("InputChannelSummaryForm"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("主题："), this));
  edtSummary = new QLineEdit(this);
  edtSummary->setObjectName(QStringLiteral("edtSummary"));
  layout->addWidget(edtSummary);
  lblHint = new QLabel(this);
  lblHint->setObjectName(QStringLiteral("lblHint"));
  lblHint->setStyleSheet(QStringLiteral("color: red"));
  layout->addWidget(lblHint);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &TInputChannelSummaryForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TInputChannelSummaryForm::reject);
  layout->addWidget(buttons);
  setMinimumWidth(360);
}

void TInputChannelSummaryForm::SetText(const QString& Text) { edtSummary->setText(Text); }

QString TInputChannelSummaryForm::Text() const { return edtSummary->text(); }

void TInputChannelSummaryForm::accept() {
  // The limit is counted in bytes as TUploadText::AnsiBytes reports them, not in characters: a
  // count of 100 passes and 101 keeps the dialog open.
  if (TUploadText::AnsiBytes(edtSummary->text()) > 100) {
    lblHint->setText(QStringLiteral("主题不能超过50个字!"));
    edtSummary->setFocus();
    return;
  }
  // Clearing here means a hint from an earlier refused try does not linger if the same dialog is
  // shown again.
  lblHint->clear();
  QDialog::accept();
}
