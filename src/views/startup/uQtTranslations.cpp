#include "views/startup/uQtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator* TQtTranslations::Install(QCoreApplication& App) {
  auto* translator = new QTranslator(&App);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
    qWarning("Qt's Chinese texts (qtbase_zh_CN.qm) were not found in %s", qPrintable(folder));
    delete translator;
    return nullptr;
  }
  App.installTranslator(translator);
  return translator;
}
