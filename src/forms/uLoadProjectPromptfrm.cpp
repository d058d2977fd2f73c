/*
 * Shows a fixed-size list of messages, one per row, with a single OK button. ShowPrompts builds a
 * parentless instance on the stack, fills it and blocks in exec until the user closes it.
 */
#include "forms/uLoadProjectPromptfrm.h"

#include <QFrame>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TLoadProjectPromptForm::TLoadProjectPromptForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("LoadProjectPromptForm"));
  setWindowTitle(QStringLiteral("提示"));
  setFixedSize(418, 334);
  auto* layout = new QVBoxLayout(this);
  FList = new QListWidget(this);
  FList->setObjectName(QStringLiteral("lbPrompt"));
  FList->setFrameShape(QFrame::Box);
  layout->addWidget(FList, 1);
  FOk = new QPushButton(QStringLiteral("确定"), this);
  FOk->setObjectName(QStringLiteral("btnOk"));
  layout->addWidget(FOk, 0, Qt::AlignHCenter);
  connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
  // setFixedSize already ran, so rect() has the final size and the window lands centred on the
  // primary screen's free area; centring is skipped when no screen is reported.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TLoadProjectPromptForm::SetPrompts(const QStringList& Prompts) {
  FList->clear();
  FList->addItems(Prompts);
}

void TLoadProjectPromptForm::ShowPrompts(const QStringList& Prompts) {
  TLoadProjectPromptForm form;
  form.SetPrompts(Prompts);
  form.exec();
}
