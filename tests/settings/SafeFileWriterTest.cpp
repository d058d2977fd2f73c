/*
 * Tests TSafeFileWriter::Write, which replaces a file's contents by way of a temporary file beside
 * it. It returns a TResult carrying the failed step, the errno and a readable cause. Each test
 * checks the outcome and also the folder listing, so a leftover temporary file or a target changed
 * on failure shows up. Failures come from real conditions, such as a file size limit or a target
 * that is not a regular file, and from faults named to TWriteFault.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <climits>

#include "SettingsTestFiles.h"
#include "WriteFault.h"
#include "platform/files/uSafeFileWriter.h"

namespace {

using TStep = TSafeFileWriter::TStep;

class SafeFileWriterTest : public ::testing::Test {
 protected:
  QString File(const QString& Name) const { return FDir.filePath(Name); }
  // Everything in the folder, hidden files too: a left-over temporary file
  // shows here.
  QStringList Entries() const {
    // Sorted by name so the lists compare directly with expected ones.
    return QDir(FDir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
  }

  QTemporaryDir FDir;
};

// Count bytes cycling through a to z; for example, bytes(28) ends in "ab". Every byte is set, so
// starting uninitialized is fine.
QByteArray bytes(int Count) {
  QByteArray data(Count, Qt::Uninitialized);
  for (int i = 0; i < Count; ++i) data[i] = char('a' + i % 26);
  return data;
}

// The replaced file keeps mode 0640 and holds all 300000 bytes. An empty new file is created too,
// and nothing else is left in the folder.
TEST_F(SafeFileWriterTest, ReplacesTheWholeFileAndKeepsItsPermissions) {
  const QString file = File("a.cyp");
  WriteBytes(file, "old");
  ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
  const QByteArray data = bytes(300000);
  ASSERT_TRUE(TSafeFileWriter::Write(file, data).Ok());
  EXPECT_EQ(ReadBytes(file), data);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // A new file, and an empty one.
  ASSERT_TRUE(TSafeFileWriter::Write(File("new.ini"), QByteArray()).Ok());
  EXPECT_TRUE(QFileInfo(File("new.ini")).isFile());
  EXPECT_EQ(Entries(), (QStringList{"a.cyp", "new.ini"}));
}

// Names as long as a folder takes: the temporary file beside them must fit
// too, in bytes, whatever characters the name holds.
TEST_F(SafeFileWriterTest, NamesAsLongAsTheFolderTakesAreWritten) {
  const struct {
    const char* Case;
    QString Name;
  } cases[] = {
      {"255 ASCII bytes", QString(251, QLatin1Char('n')) + ".cyp"},
      {"84 three-byte characters", QString(83, QChar(0x8282)) + ".cyp"},
      {"mixed, cut inside a character", QString("ab") + QString(82, QChar(0x76EE)) + ".cyp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    // Each name is at most NAME_MAX bytes once encoded. The temporary name made from it must still
    // be accepted.
    ASSERT_LE(QFile::encodeName(c.Name).size(), NAME_MAX);
    const QString file = File(c.Name);
    ASSERT_TRUE(TSafeFileWriter::Write(file, "first").Ok());
    // A second write over the same long name exercises the replacement path and not only creation.
    ASSERT_TRUE(TSafeFileWriter::Write(file, "second").Ok());
    EXPECT_EQ(ReadBytes(file), "second");
    EXPECT_EQ(Entries(), QStringList{c.Name});
    QFile::remove(file);
  }
}

// A symbolic link is followed: its target gets the new bytes and the link stays a link. A folder
// and a FIFO are refused at the Target step, and nothing is added beside them.
TEST_F(SafeFileWriterTest, WritesThroughALinkAndRefusesWhatIsNoRegularFile) {
  const QString real = File("real.cyp");
  WriteBytes(real, "old");
  ASSERT_TRUE(QFile::link(real, File("link.cyp")));
  ASSERT_TRUE(TSafeFileWriter::Write(File("link.cyp"), "new").Ok());
  EXPECT_EQ(ReadBytes(real), "new");
  EXPECT_TRUE(QFileInfo(File("link.cyp")).isSymLink());

  ASSERT_TRUE(QDir(FDir.path()).mkdir("folder.cyp"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(File("pipe.cyp")).constData(), 0600), 0);
  for (const char* name : {"folder.cyp", "pipe.cyp"}) {
    const TSafeFileWriter::TResult r = TSafeFileWriter::Write(File(name), "new");
    EXPECT_EQ(r.Step, TStep::Target) << name;
    EXPECT_EQ(r.Cause(), QStringLiteral("目标不是普通文件"));
  }
  EXPECT_EQ(Entries(), (QStringList{"folder.cyp", "link.cyp", "pipe.cyp", "real.cyp"}));
}

// The kernel's own short write: a file size limit lets the first bytes
// through and refuses the rest, as a disk that fills up does.
TEST_F(SafeFileWriterTest, AShortWriteOfTheSystemLeavesTheOldFile) {
  const QString file = File("a.cyp");
  WriteBytes(file, "the old project");
  // The old limit and SIGXFSZ handler are saved so both can be restored. Ignoring the signal makes
  // a write past the limit fail with EFBIG instead of ending the process.
  struct rlimit previous {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &before), 0);
  struct rlimit limited = previous;
  // The 8000-byte write gets through its first bytes and then hits the 4096-byte limit.
  limited.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  // Both settings are restored right after the call, before any check can end the test early.
  const TSafeFileWriter::TResult r = TSafeFileWriter::Write(file, bytes(8000));
  ::setrlimit(RLIMIT_FSIZE, &previous);
  ::sigaction(SIGXFSZ, &before, nullptr);

  // The failure is reported at the Write step with the kernel's errno, and the old file and the
  // listing are unchanged.
  EXPECT_EQ(r.Step, TStep::Write);
  EXPECT_EQ(r.Error, EFBIG);
  EXPECT_FALSE(r.Cause().isEmpty());
  EXPECT_EQ(ReadBytes(file), "the old project");
  EXPECT_EQ(Entries(), QStringList{"a.cyp"});
}

// Each fault name makes a different step fail. A ":name" suffix limits the fault to that file, so
// the Config.ini row does not touch this write and it succeeds.
TEST_F(SafeFileWriterTest, InjectedFaultsFailWhereTheyStrikeAndLeaveTheOldFile) {
  const struct {
    const char* fault;
    TStep step;  // None: the fault is meant for another file
    int error;
    const char* cause;
  } rows[] = {
      {"short-write", TStep::Write, ENOSPC, "磁盘空间不足"},
      {"enospc-at-commit", TStep::Sync, ENOSPC, "磁盘空间不足"},
      {"read-only-folder", TStep::Create, EACCES, "没有写入权限"},
      {"short-write:a.cyp", TStep::Write, ENOSPC, "磁盘空间不足"},
      {"short-write:Config.ini", TStep::None, 0, ""},
  };
  const QString file = File("a.cyp");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.fault);
    WriteBytes(file, "the old project");
    const QByteArray data = bytes(10000);
    TSafeFileWriter::TResult r;
    {
      // Scoped so the fault object is gone before the checks and before the next row.
      TWriteFault fault(row.fault);
      r = TSafeFileWriter::Write(file, data);
    }
    EXPECT_EQ(r.Step, row.step);
    EXPECT_EQ(r.Error, row.error);
    EXPECT_EQ(r.Cause(), row.step == TStep::None ? QString() : QString::fromUtf8(row.cause));
    // Without a fault the new data is in place; with any fault the old content remains.
    EXPECT_EQ(ReadBytes(file), row.step == TStep::None ? data : QByteArray("the old project"));
    EXPECT_EQ(Entries(), QStringList{"a.cyp"});
  }
}

}  // namespace
