/*
 * Checks how AppPaths chooses a layout from the environment and the executable folder, and where
 * each path lands in that layout. Before each test body runs, SetUp clears CADMYRA_HOME and points
 * HOME and the three XDG variables into fresh temporary folders. Results therefore depend only on
 * what each test changes itself, and TEnvironmentGuard puts the real values back afterwards. The
 * tests cover the three layouts the calls report (Home, Portable and Xdg), the XDG defaults under
 * HOME, and where shipped data is found. They also check that looking up a path creates nothing,
 * while EnsureFolderOf does create folders.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "platform/paths/uAppPaths.h"

namespace {

// Puts the variables AppPaths reads back as they were when the test ends.
class TEnvironmentGuard {
 public:
  // Records, for each of the five variables, either its value or that it was unset. This lets the
  // destructor tell an empty value apart from an absent one.
  TEnvironmentGuard() {
    for (const char* name :
         {"CADMYRA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"}) {
      if (qEnvironmentVariableIsSet(name))
        FSaved[name] = qgetenv(name);
      else
        FSaved[name] = std::nullopt;
    }
  }
  // Puts each saved value back, or unsets the variable again. The names are distinct, so the order
  // of the map does not matter.
  ~TEnvironmentGuard() {
    for (const auto& [name, value] : FSaved) {
      if (value)
        qputenv(name.c_str(), *value);
      else
        qunsetenv(name.c_str());
    }
  }

 private:
  // Keyed by variable name; nullopt means the variable was not set when the guard was built.
  std::map<std::string, std::optional<QByteArray>> FSaved;
};

class AppPathsTest : public ::testing::Test {
 protected:
  // Members are constructed before SetUp, so FGuard has already saved the environment before these
  // changes. The XDG variables point at subfolders of FXdg that do not exist yet.
  void SetUp() override {
    qunsetenv("CADMYRA_HOME");
    qputenv("HOME", FHome.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", FXdg.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", FXdg.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", FXdg.filePath(QStringLiteral("cache")).toUtf8());
  }

  // Builds the expected path of a name inside a temporary folder and passes it through cleanPath,
  // so it compares equal to the clean paths AppPaths returns. For example, In(FExe, "cache") gives
  // "<FExe path>/cache".
  QString In(const QTemporaryDir& dir, const char* name) const {
    return QDir::cleanPath(dir.path() + u'/' + QString::fromUtf8(name));
  }

  // Declared first, so it is constructed before the temporary folders and destroyed after them.
  // The environment is therefore restored last.
  TEnvironmentGuard FGuard;
  QTemporaryDir FHome;
  QTemporaryDir FXdg;
  QTemporaryDir FExe;
};

// With CADMYRA_HOME set, every path sits directly in that folder with no application subfolder.
// This holds even though the executable folder is writable too.
TEST_F(AppPathsTest, CadmyraHomeHoldsEverythingFlat) {
  QTemporaryDir root;
  qputenv("CADMYRA_HOME", root.path().toUtf8());
  const QString exe = FExe.path();  // writable, yet the home wins
  EXPECT_EQ(AppPaths::Layout(exe), AppPaths::TLayout::Home);
  EXPECT_EQ(AppPaths::ConfigFile(exe), In(root, "Config.ini"));
  EXPECT_EQ(AppPaths::DataDir(exe), QDir::cleanPath(root.path()));
  EXPECT_EQ(AppPaths::ProjectsDir(exe), In(root, "项目"));
  EXPECT_EQ(AppPaths::DefaultVideoFile(exe), In(root, "视频1.wmv"));
  EXPECT_EQ(AppPaths::PicDir(exe), In(root, "Pic"));
  EXPECT_EQ(AppPaths::CacheDir(exe), In(root, "cache"));
  // Asking creates nothing.
  EXPECT_FALSE(QFile::exists(AppPaths::ProjectsDir(exe)));
  EXPECT_FALSE(QFile::exists(AppPaths::CacheDir(exe)));
}

// An empty CADMYRA_HOME is treated like an unset one, so the writable FExe folder gives the
// Portable layout.
TEST_F(AppPathsTest, EmptyCadmyraHomeCountsAsUnset) {
  qputenv("CADMYRA_HOME", QByteArray());
  EXPECT_EQ(AppPaths::Layout(FExe.path()), AppPaths::TLayout::Portable);
}

// With no CADMYRA_HOME and a writable executable folder, each file and folder sits right beside
// the executable.
TEST_F(AppPathsTest, WritableExecutableFolderIsPortable) {
  const QString exe = FExe.path();
  EXPECT_EQ(AppPaths::Layout(exe), AppPaths::TLayout::Portable);
  EXPECT_EQ(AppPaths::ConfigFile(exe), In(FExe, "Config.ini"));
  EXPECT_EQ(AppPaths::DefaultVideoFile(exe), In(FExe, "视频1.wmv"));
  EXPECT_EQ(AppPaths::ProjectsDir(exe), In(FExe, "项目"));
  EXPECT_EQ(AppPaths::CacheDir(exe), In(FExe, "cache"));
}

// Each case gives an executable folder AppPaths cannot write to: one that does not exist, a system
// folder, and one whose owner write bit is removed. All of them fall back to the XDG folders with
// a "cadmyra" subfolder.
TEST_F(AppPathsTest, UnwritableExecutableFolderFallsBackToXdg) {
  QTemporaryDir readOnly;
  ASSERT_TRUE(QFile::setPermissions(readOnly.path(), QFile::ReadOwner | QFile::ExeOwner));
  struct TCase {
    const char* What;
    QString ExeDir;
    bool SkipAsRoot;  // root may write into any folder, whatever its mode says
  };
  const TCase cases[] = {
      {"missing folder", FExe.filePath(QStringLiteral("gone/bin")), false},
      {"installed under /usr", QStringLiteral("/usr/bin"), false},
      {"read-only folder", readOnly.path(), true},
  };
  for (const TCase& c : cases) {
    // The read-only case is skipped for root, since root can still write there.
    if (c.SkipAsRoot && geteuid() == 0) continue;
    SCOPED_TRACE(c.What);
    EXPECT_EQ(AppPaths::Layout(c.ExeDir), AppPaths::TLayout::Xdg);
    EXPECT_EQ(AppPaths::ConfigFile(c.ExeDir), In(FXdg, "config/cadmyra/Config.ini"));
    EXPECT_EQ(AppPaths::DataDir(c.ExeDir), In(FXdg, "data/cadmyra"));
    EXPECT_EQ(AppPaths::DefaultVideoFile(c.ExeDir), In(FXdg, "data/cadmyra/视频1.wmv"));
    EXPECT_EQ(AppPaths::CacheDir(c.ExeDir), In(FXdg, "cache/cadmyra"));
  }
  // Gives the write bit back so QTemporaryDir can delete the folder when it goes out of scope.
  QFile::setPermissions(readOnly.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Unset, relative and empty XDG values are all replaced by the usual defaults under HOME: .config,
// .local/share and .cache. Passing /usr/bin forces the Xdg layout.
TEST_F(AppPathsTest, XdgDefaultsSitUnderHomeWhenVariablesAreUnsetOrRelative) {
  qunsetenv("XDG_CONFIG_HOME");
  qputenv("XDG_DATA_HOME", "relative/data");
  qputenv("XDG_CACHE_HOME", "");
  const QString exe = QStringLiteral("/usr/bin");
  EXPECT_EQ(AppPaths::ConfigFile(exe), In(FHome, ".config/cadmyra/Config.ini"));
  EXPECT_EQ(AppPaths::DataDir(exe), In(FHome, ".local/share/cadmyra"));
  EXPECT_EQ(AppPaths::CacheDir(exe), In(FHome, ".cache/cadmyra"));
}

// With no data folder beside the executable, shipped data is looked for in share/cadmyra one level
// above the bin folder. Once bin/data exists, it is preferred.
TEST_F(AppPathsTest, ShippedDataBesideTheExecutableOrInTheSharePrefix) {
  QTemporaryDir prefix;
  const QString bin = prefix.filePath(QStringLiteral("bin"));
  ASSERT_TRUE(QDir().mkpath(bin));
  EXPECT_EQ(AppPaths::ShippedDataDir(bin), In(prefix, "share/cadmyra"));
  ASSERT_TRUE(QDir().mkpath(bin + QStringLiteral("/data")));
  EXPECT_EQ(AppPaths::ShippedDataDir(bin), In(prefix, "bin/data"));
}

// Every missing folder on the way to the file is created, but the file itself is not.
TEST_F(AppPathsTest, EnsureFolderOfCreatesTheWholePath) {
  const QString file = FExe.filePath(QStringLiteral("项目/我的视频/我的视频.cyp"));
  ASSERT_TRUE(AppPaths::EnsureFolderOf(file));
  EXPECT_TRUE(QFileInfo(FExe.filePath(QStringLiteral("项目/我的视频"))).isDir());
  EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
