#include "views/project/uProjectDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "platform/paths/uAppPaths.h"
#include "views/dialogs/uMessageDlgForm.h"

QString TProjectDialogs::OpenProjectFile() {
  const QString folder = AppPaths::ProjectsDir();
  QDir().mkpath(folder);
  const QString name = QFileDialog::getOpenFileName(FParent, QString(), folder,
                                                    QStringLiteral("Project File(*.cyp)"));
  return name;
}

QString TProjectDialogs::SaveProjectFile(const QString& DefaultFileName) {
  QString name = QFileDialog::getSaveFileName(FParent, QString(), DefaultFileName,
                                              QStringLiteral("工程文件(*.cyp)"));
  if (name.isEmpty()) return name;
  const QFileInfo info(name);
  return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".cyp");
}

void TProjectDialogs::ShowMessage(const QString& Text) {
  QMessageBox::information(FParent, QApplication::applicationName(), Text);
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
