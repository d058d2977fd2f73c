#include "views/startup/uQtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <cstring>

namespace {

// Texts Qt 6 moved to a context its Chinese catalogue does not have yet
// (the type column of the file dialogs).
struct TMissingText {
  const char* Context;
  const char* Source;
  const char* Chinese;
};
constexpr TMissingText kMissing[] = {
    {"QAbstractFileIconProvider", "Folder", "文件夹"},
    {"QAbstractFileIconProvider", "File", "文件"},
    {"QAbstractFileIconProvider", "%1 File", "%1 文件"},
    {"QAbstractFileIconProvider", "Drive", "驱动器"},
};

class TChineseQtTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* Context, const char* Source, const char* Disambiguation,
                    int N) const override {
    QString text = QTranslator::translate(Context, Source, Disambiguation, N);
    if (!text.isEmpty() || !Context || !Source) return text;
    for (const TMissingText& missing : kMissing)
      if (std::strcmp(missing.Context, Context) == 0 && std::strcmp(missing.Source, Source) == 0)
        return QString::fromUtf8(missing.Chinese);
    return text;
  }
};

bool isSet(const char* Name) {
  const char* value = std::getenv(Name);
  return value && *value;
}

}  // namespace

void TQtTranslations::PrepareLocale() {
  // Qt's dialogs write dates in the system's time locale; with none chosen
  // (the C locale of a bare session) that is English. Qt reads it once, on
  // first use of any locale: set before anything else here.
  const char* lang = std::getenv("LANG");
  if (!isSet("LC_ALL") && !isSet("LC_TIME") && !(lang && std::strncmp(lang, "zh", 2) == 0))
    ::setenv("LC_TIME", "zh_CN.UTF-8", 1);
  // File types in Qt's dialogs come from the file-type database in the
  // language of the default locale.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

QTranslator* TQtTranslations::Install(QCoreApplication& App) {
  auto* translator = new TChineseQtTranslator(&App);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
    qWarning("Qt's Chinese texts (qtbase_zh_CN.qm) were not found in %s", qPrintable(folder));
    delete translator;
    return nullptr;
  }
  App.installTranslator(translator);
  return translator;
}
