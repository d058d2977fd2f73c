#include "views/project/uProjectDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "common/params/uIPubConList.h"
#include "common/params/uPublicParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "platform/paths/uAppPaths.h"
#include "views/dialogs/uMessageDlgForm.h"

QString TProjectDialogs::OpenProjectFile() {
  const QString folder = AppPaths::ProjectsDir();
  QDir().mkpath(folder);
  const QString name = QFileDialog::getOpenFileName(FParent, QString(), folder,
                                                    QStringLiteral("工程文件(*.cyp)"));
  return name;
}

QString TProjectDialogs::SaveProjectFile(const QString& DefaultFileName) {
  QFileDialog dialog(FParent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QStringLiteral("工程文件(*.cyp)"));
  // The dialog adds ".cyp" to a name typed without it before it checks for a
  // file to replace, so it asks about the file that would really be written.
  dialog.setDefaultSuffix(QStringLiteral("cyp"));
  if (!DefaultFileName.isEmpty()) {
    // The list shows the folder the name is in (the projects folder, made
    // on first use), not wherever the program was started.
    const QString folder = QFileInfo(DefaultFileName).absolutePath();
    if (folder == QFileInfo(AppPaths::ProjectsDir()).absoluteFilePath()) QDir().mkpath(folder);
    if (QFileInfo(folder).isDir()) dialog.setDirectory(folder);
    dialog.selectFile(DefaultFileName);
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  const QString name = dialog.selectedFiles().value(0);
  if (name.isEmpty()) return name;
  const QFileInfo info(name);
  const QString project =
      info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".cyp");
  // A name typed with another ending still becomes a project file; the
  // dialog asked about the other file, so ask about this one.
  if (project != name && QFileInfo::exists(project) &&
      !TMessageDlgForm::AskYesNo(QStringLiteral("提示"),
                                 QStringLiteral("工程文件\"%1\"已经存在, 是否替换?")
                                     .arg(QDir::toNativeSeparators(project))))
    return {};
  return project;
}

void TProjectDialogs::ShowMessage(const QString& Text) {
  QMessageBox::information(FParent, QApplication::applicationName(), Text);
}

void TProjectDialogs::ShowError(const QString& Text) {
  if (Sys && Sys->FPublicObject && Sys->FPublicObject->FPubParameter)
    if (IPubConList* controls = Sys->FPublicObject->FPubParameter->_IPubConList.get())
      controls->OutPutStatusBarDelay(0, Text, csErrorOnStatusBarMs);
  QMessageBox::warning(FParent, QApplication::applicationName(), Text);
}

void TProjectDialogs::OutHint(const QString& Hint) {
  TMessageDlgForm::OutHint(Hint);
}

void TProjectDialogs::SetBusy(bool IsBusy) {
  if (IsBusy) {
    if (FBusyDepth++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (FBusyDepth > 0 && --FBusyDepth == 0) {
    QApplication::restoreOverrideCursor();
  }
}
