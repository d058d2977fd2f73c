#pragma once

#include <QString>

// Where the program's files live. Three layouts, tried in this order:
//
//  Home      CADMYRA_HOME is set: everything under that folder. Config.ini and
//            the data files ("项目", "视频1.wmv", "Pic") sit directly in it, as
//            they would next to the executable; the cache is its "cache" folder.
//  Portable  the executable's folder is writable (a build tree or an unpacked
//            portable copy): the same flat layout, rooted there.
//  Xdg       otherwise: $XDG_CONFIG_HOME/cadmyra for Config.ini,
//            $XDG_DATA_HOME/cadmyra for data, $XDG_CACHE_HOME/cadmyra for the
//            cache (each variable, when unset or not absolute, falls back to
//            ~/.config, ~/.local/share, ~/.cache).
//
// An executable under /usr counts as installed, never as portable, even when
// its folder is writable (as it is for root): settings do not belong in /usr/bin.
//
// Nothing here creates a folder; a writer creates the folder of the file it
// writes (EnsureFolderOf). Every function takes the executable's folder as an
// optional argument so that tests can place it; empty means the running
// program's own folder.
class AppPaths {
 public:
  enum class TLayout { Home, Portable, Xdg };

  static TLayout Layout(const QString& exeDir = {});
  static QString ExecutableDir();

  static QString ConfigDir(const QString& exeDir = {});
  static QString ConfigFile(const QString& exeDir = {});  // Config.ini
  static QString DataDir(const QString& exeDir = {});
  static QString ProjectsDir(const QString& exeDir = {});       // "项目"
  static QString DefaultVideoFile(const QString& exeDir = {});  // "视频1.wmv"
  static QString PicDir(const QString& exeDir = {});            // "Pic"
  static QString CacheDir(const QString& exeDir = {});
  // Files shipped with the program: <exe>/data when it exists (a build tree
  // or portable copy), else <exe>/../share/cadmyra (an installed prefix).
  static QString ShippedDataDir(const QString& exeDir = {});

  // Creates the folder that will hold filePath; false when that fails.
  static bool EnsureFolderOf(const QString& filePath);

 private:
  static QString ExeDirOrDefault(const QString& exeDir);
  static QString HomeDir();
  static QString XdgDir(const char* variable, const QString& fallbackUnderHome);
  // The folder of one kind (config, data, cache) in the layout in force;
  // subfolder applies to the home and portable layouts only.
  static QString FolderFor(const QString& exeDir, const QString& subfolder, const char* xdgVariable,
                           const QString& xdgFallbackUnderHome);
};
