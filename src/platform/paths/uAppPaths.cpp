/*
 * Resolves every folder and file the program uses from one layout choice. Layout picks between the
 * home variable, the executable's folder and the XDG variables, and FolderFor turns that choice
 * into the config, data or cache folder onto which the other getters join their names. Layout is
 * worked out again on each call, so a change to the environment or to the folder's permissions
 * shows in the next path asked for. Only EnsureFolderOf creates anything.
 */
#include "uAppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString Join(const QString& dir, const QString& name) {
  return QDir::cleanPath(dir + u'/' + name);
}

bool IsUnderUsr(const QString& dir) {
  // Made absolute and cleaned first, so a relative path or /usr/.. is judged by where it really
  // points; a folder like /usrlocal does not match.
  const QString clean = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
  return clean == QLatin1String("/usr") || clean.startsWith(QLatin1String("/usr/"));
}

}  // namespace

AppPaths::TLayout AppPaths::Layout(const QString& exeDir) {
  // A set home variable wins even over a writable executable folder.
  if (!HomeDir().isEmpty()) return TLayout::Home;
  const QString dir = ExeDirOrDefault(exeDir);
  const QFileInfo info(dir);
  // A folder that does not exist fails isDir and falls through to the Xdg layout.
  if (info.isDir() && info.isWritable() && !IsUnderUsr(dir)) return TLayout::Portable;
  return TLayout::Xdg;
}

QString AppPaths::ExecutableDir() {
  // Without a QCoreApplication, the folder of the resolved /proc/self/exe link is used instead.
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString AppPaths::ConfigDir(const QString& exeDir) {
  return FolderFor(exeDir, {}, "XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString AppPaths::ConfigFile(const QString& exeDir) {
  return Join(ConfigDir(exeDir), QStringLiteral("Config.ini"));
}

QString AppPaths::DataDir(const QString& exeDir) {
  return FolderFor(exeDir, {}, "XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString AppPaths::ProjectsDir(const QString& exeDir) {
  return Join(DataDir(exeDir), QStringLiteral("项目"));
}

QString AppPaths::DefaultVideoFile(const QString& exeDir) {
  return Join(DataDir(exeDir), QStringLiteral("视频1.wmv"));
}

QString AppPaths::PicDir(const QString& exeDir) {
  return Join(DataDir(exeDir), QStringLiteral("Pic"));
}

QString AppPaths::CacheDir(const QString& exeDir) {
  return FolderFor(exeDir, QStringLiteral("cache"), "XDG_CACHE_HOME", QStringLiteral(".cache"));
}

QString AppPaths::ShippedDataDir(const QString& exeDir) {
  const QString dir = ExeDirOrDefault(exeDir);
  const QString beside = Join(dir, QStringLiteral("data"));
  if (QFileInfo(beside).isDir()) return beside;
  return Join(dir, QStringLiteral("../share/cadmyra"));
}

bool AppPaths::EnsureFolderOf(const QString& filePath) {
  return QDir().mkpath(QFileInfo(filePath).absolutePath());
}

QString AppPaths::ExeDirOrDefault(const QString& exeDir) {
  return QDir::cleanPath(exeDir.isEmpty() ? ExecutableDir() : QFileInfo(exeDir).absoluteFilePath());
}

QString AppPaths::HomeDir() {
  const QString home = qEnvironmentVariable("CADMYRA_HOME");
  if (home.isEmpty()) return {};
  return QDir::cleanPath(QFileInfo(home).absoluteFilePath());
}

QString AppPaths::FolderFor(const QString& exeDir, const QString& subfolder,
                            const char* xdgVariable, const QString& xdgFallbackUnderHome) {
  const auto under = [&subfolder](const QString& base) {
    return subfolder.isEmpty() ? base : Join(base, subfolder);
  };
  switch (Layout(exeDir)) {
    case TLayout::Home:
      // In the home and portable layouts config and data share one folder; only the cache gets its
      // own subfolder.
      return under(HomeDir());
    case TLayout::Portable:
      return under(ExeDirOrDefault(exeDir));
    case TLayout::Xdg:
      break;
  }
  return XdgDir(xdgVariable, xdgFallbackUnderHome);
}

QString AppPaths::XdgDir(const char* variable, const QString& fallbackUnderHome) {
  // The XDG rules ignore a relative value.
  QString base = qEnvironmentVariable(variable);
  // An unset, empty or relative value is replaced by the fallback under the home directory; for
  // example, a relative XDG_CACHE_HOME gives ~/.cache with the program's folder name appended.
  if (base.isEmpty() || !QDir::isAbsolutePath(base))
    base = Join(QDir::homePath(), fallbackUnderHome);
  return Join(base, QStringLiteral("cadmyra"));
}
