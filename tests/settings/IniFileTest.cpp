/*
 * Tests TIniFile, which reads a settings file, answers lookups without regard to letter case,
 * queues writes and applies them on UpdateFile. A save is shown to merge only the entries this
 * object changed into the file's current contents. As a result, hand-written lines, comments,
 * other writers' keys and erased sections end up kept or dropped as intended. A lock guards that
 * merge, and the lock file is gone after the save. Further tests cover number and boolean parsing,
 * values that look like syntax, UTF-8 output, a GB18030 fallback on reading, and byte-order marks.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <limits>
#include <thread>

#include "SettingsTestFiles.h"
#include "platform/ini/uIniFile.h"

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  // The file under test; it does not exist until a test writes it.
  QString Path() const { return FDir.filePath(QStringLiteral("Config.ini")); }
  void Write(const QString& text) { WriteBytes(Path(), text.toUtf8()); }

  QTemporaryDir FDir;
};

// The stored section and key spellings differ in case from the queries, yet both are found.
TEST_F(IniFileTest, SectionAndKeyNamesIgnoreLetterCase) {
  Write(QStringLiteral("[video settting]\nVIDEO width=640\n"));
  const TIniFile ini(Path());
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Video Settting"), QStringLiteral("Video Width"), 0),
            640);
  EXPECT_TRUE(ini.SectionExists(QStringLiteral("VIDEO SETTTING")));
  EXPECT_FALSE(ini.ValueExists(QStringLiteral("Video Settting"), QStringLiteral("Video Height")));
}

// Padded, signed and hex-prefixed numbers are accepted. Values beyond int, trailing text,
// fractions, spaced or doubled signs and empty values give the default. For example, "2147483648"
// is one past INT_MAX.
TEST_F(IniFileTest, ReadIntegerAcceptsWholeNumbersOnly) {
  struct TCase {
    const char* Stored;
    int Expected;
  };
  // A default that no valid row produces, so a fallback cannot pass for a parsed value.
  constexpr int def = -12345;
  const TCase cases[] = {
      {"42", 42},
      {"  42  ", 42},
      {"-7", -7},
      {"+7", 7},
      {"$1F", 31},
      {"0x10", 16},
      {"2147483647", std::numeric_limits<int>::max()},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"2147483648", def},
      {"99999999999", def},
      {"abc", def},
      {"12abc", def},
      {"1.5", def},
      {"- 5", def},
      {"--5", def},
      {"", def},
  };
  // All rows go into one file as k0, k1 and so on, so one load covers every case and the index
  // ties each key back to its row.
  QString text = QStringLiteral("[S]\n");
  for (size_t i = 0; i < std::size(cases); ++i)
    text += QStringLiteral("k%1=%2\n").arg(i).arg(QLatin1String(cases[i].Stored));
  Write(text);
  const TIniFile ini(Path());
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("k%1").arg(i), def),
              cases[i].Expected)
        << "stored: '" << cases[i].Stored << "'";
  // An absent key gives the default too.
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("missing"), def), def);
}

// Any integer other than 0 reads as true. Text that is not a number, "true" included, and an empty
// value give the caller's default.
TEST_F(IniFileTest, ReadBoolIsTrueForAnyNonZeroNumber) {
  struct TCase {
    const char* Stored;
    bool Def;
    bool Expected;
  };
  const TCase cases[] = {
      {"1", false, true},  {"0", true, false},    {"2", false, true},     {"-1", false, true},
      {"abc", true, true}, {"abc", false, false}, {"true", false, false}, {"", true, true},
  };
  for (const TCase& c : cases) {
    // The file is rewritten and loaded by a new object for each case.
    Write(QStringLiteral("[S]\nk=%1\n").arg(QLatin1String(c.Stored)));
    const TIniFile ini(Path());
    EXPECT_EQ(ini.ReadBool(QStringLiteral("S"), QStringLiteral("k"), c.Def), c.Expected)
        << "stored: '" << c.Stored << "', default " << c.Def;
  }
}

// These values would be trimmed, unquoted, split at '=' or taken for comments or section headers
// by a naive parser. Each must come back unchanged, as must the empty string and Chinese text.
TEST_F(IniFileTest, ValuesSurviveARoundTripExactly) {
  const QString values[] = {
      QStringLiteral("  padded  "),      QStringLiteral("\"quoted\""),
      QStringLiteral("'single'"),        QStringLiteral("a=b=c"),
      QStringLiteral("; not a comment"), QStringLiteral("#hash"),
      QStringLiteral("[not a section]"), QString(),
      QStringLiteral("中文频道简介"),    QStringLiteral("\"half"),
  };
  TIniFile writer(Path());
  for (size_t i = 0; i < std::size(values); ++i)
    writer.WriteString(QStringLiteral("S"), QStringLiteral("k%1").arg(i), values[i]);
  ASSERT_TRUE(writer.UpdateFile());

  const TIniFile reader(Path());
  for (size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(reader.ReadString(QStringLiteral("S"), QStringLiteral("k%1").arg(i), "?"), values[i]);
  // Only S exists, so no value was written in a form that reads back as a section header.
  EXPECT_EQ(reader.ReadSections(), QStringList{QStringLiteral("S")});
}

// CR and LF are each replaced by a space, so "\r\n" becomes two spaces. The value stays on one
// line and creates no [Options] section.
TEST_F(IniFileTest, LineBreaksInAValueCannotInjectEntries) {
  TIniFile writer(Path());
  writer.WriteString(QStringLiteral("Video Settting"), QStringLiteral("Channel Summary"),
                     QStringLiteral("first\n[Options]\r\nAuto Login=1"));
  ASSERT_TRUE(writer.UpdateFile());

  const TIniFile reader(Path());
  EXPECT_FALSE(reader.SectionExists(QStringLiteral("Options")));
  EXPECT_EQ(reader.ReadString(QStringLiteral("Video Settting"), QStringLiteral("Channel Summary"),
                              QString()),
            QStringLiteral("first [Options]  Auto Login=1"));
}

// A changed key is rewritten in place as Key=Value with the file's spelling and no padding. A new
// key goes after the last entry of its section, before the blank line, and a new section is
// appended after a blank line. CRLF becomes LF, and comments, entries before any section, unknown
// keys and lines without '=' stay.
TEST_F(IniFileTest, WriteChangesOnlyTheLinesItOwns) {
  const QString original = QStringLiteral(
      "; written by hand\r\n"
      "stray=before any section\n"
      "\n"
      "[Video Settting]\n"
      "  Video Width = 640  \n"
      "# a remark\n"
      "Unknown Key=keep me\n"
      "\n"
      "[Plugin]\n"
      "foo=bar\n"
      "not an entry\n");
  Write(original);

  TIniFile ini(Path());
  // Lower-case names still address the existing section and key, and the file keeps its own
  // spelling.
  ini.WriteInteger(QStringLiteral("video settting"), QStringLiteral("video width"), 800);
  ini.WriteString(QStringLiteral("Video Settting"), QStringLiteral("Video Height"), "600");
  // WriteBool stores true as 1, in a section that did not exist yet.
  ini.WriteBool(QStringLiteral("Options"), QStringLiteral("Auto Login"), true);
  ASSERT_TRUE(ini.UpdateFile());

  EXPECT_EQ(ReadText(Path()), QStringLiteral("; written by hand\n"
                                             "stray=before any section\n"
                                             "\n"
                                             "[Video Settting]\n"
                                             "Video Width=800\n"
                                             "# a remark\n"
                                             "Unknown Key=keep me\n"
                                             "Video Height=600\n"
                                             "\n"
                                             "[Plugin]\n"
                                             "foo=bar\n"
                                             "not an entry\n"
                                             "\n"
                                             "[Options]\n"
                                             "Auto Login=1\n"));
}

// Keys are listed in file order with duplicates repeated, and the commented line is no entry.
// Asking for "l" also finds [L].
TEST_F(IniFileTest, ReadSectionKeepsFileOrderAndEachEntrysValue) {
  Write(QStringLiteral("[L]\nb=2\na=1\nb=3\n; c=4\n"));
  const TIniFile ini(Path());
  EXPECT_EQ(ini.ReadSection(QStringLiteral("l")),
            (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b")}));
  // One pair per entry, so the duplicate key b yields both 2 and 3.
  const auto values = ini.ReadSectionValues(QStringLiteral("L"));
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].second, QStringLiteral("2"));
  EXPECT_EQ(values[1].second, QStringLiteral("1"));
  EXPECT_EQ(values[2].second, QStringLiteral("3"));
  // The first of duplicate keys is the one a single read sees.
  EXPECT_EQ(ini.ReadString(QStringLiteral("L"), QStringLiteral("b"), QString()), "2");
}

// [A] and [a] are the same section regardless of case. Erasing it drops both copies with their
// entries and leaves only [B].
TEST_F(IniFileTest, EraseSectionRemovesEveryDuplicate) {
  Write(QStringLiteral("[A]\nk=1\n[B]\nx=1\n[a]\nk=2\n"));
  TIniFile ini(Path());
  // A read sees the first copy.
  EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), QString()), "1");
  ini.EraseSection(QStringLiteral("A"));
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(ReadText(Path()), QStringLiteral("[B]\nx=1\n"));
  EXPECT_FALSE(TIniFile(Path()).SectionExists(QStringLiteral("A")));
}

// Both objects load the file before either saves. The second still holds [Mine] in its copy, but
// its save merges only its own new key into the current file. So both added keys and old=1 remain.
TEST_F(IniFileTest, TwoWritersKeepEachOthersKeys) {
  Write(QStringLiteral("[Shared]\nold=1\n[Mine]\nm=1\n"));
  TIniFile first(Path());
  TIniFile second(Path());

  first.WriteString(QStringLiteral("Shared"), QStringLiteral("fromFirst"), "a");
  first.EraseSection(QStringLiteral("Mine"));
  ASSERT_TRUE(first.UpdateFile());

  second.WriteString(QStringLiteral("Shared"), QStringLiteral("fromSecond"), "b");
  ASSERT_TRUE(second.UpdateFile());

  const TIniFile after(Path());
  EXPECT_EQ(after.ReadString(QStringLiteral("Shared"), QStringLiteral("fromFirst"), {}), "a");
  EXPECT_EQ(after.ReadString(QStringLiteral("Shared"), QStringLiteral("fromSecond"), {}), "b");
  EXPECT_EQ(after.ReadString(QStringLiteral("Shared"), QStringLiteral("old"), {}), "1");
  // The second writer's stale copy still had [Mine]; it must not come back.
  EXPECT_FALSE(after.SectionExists(QStringLiteral("Mine")));
  // The lock file used during the save is removed afterwards.
  EXPECT_FALSE(QFile::exists(Path() + QStringLiteral(".lock")));
  // A writer's own copy reflects the merged file after its save.
  EXPECT_EQ(second.ReadString(QStringLiteral("Shared"), QStringLiteral("fromFirst"), {}), "a");
}

TEST_F(IniFileTest, ConcurrentWritersLoseNoKey) {
  // Each save reads, merges and replaces the file; without the lock around
  // that, one writer's replacement would drop the other's freshly written key.
  constexpr int csWrites = 25;
  const auto writer = [&](const QString& prefix) {
    for (int i = 0; i < csWrites; ++i) {
      TIniFile ini(Path());
      ini.WriteInteger(QStringLiteral("S"), prefix + QString::number(i), i);
      EXPECT_TRUE(ini.UpdateFile());
    }
  };
  std::thread first(writer, QStringLiteral("a"));
  std::thread second(writer, QStringLiteral("b"));
  first.join();
  second.join();
  // The keys a0 to a24 and b0 to b24 are distinct, so exactly 2 × 25 must be present.
  EXPECT_EQ(TIniFile(Path()).ReadSection(QStringLiteral("S")).size(), 2 * csWrites);
}

// With nothing queued, the save succeeds without creating the file.
TEST_F(IniFileTest, NothingPendingWritesNothing) {
  TIniFile ini(Path());
  EXPECT_TRUE(ini.UpdateFile());
  EXPECT_FALSE(QFile::exists(Path()));
}

// The folders a and b are missing and are created by the save.
TEST_F(IniFileTest, CreatesTheFolderOfANewFile) {
  const QString nested = FDir.filePath(QStringLiteral("a/b/Config.ini"));
  TIniFile ini(nested);
  ini.WriteInteger(QStringLiteral("S"), QStringLiteral("k"), 1);
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(TIniFile(nested).ReadInteger(QStringLiteral("S"), QStringLiteral("k"), 0), 1);
}

// The save fails and leaves the folder in place, and the change stays queued for a later attempt.
TEST_F(IniFileTest, RefusesToOverwriteAFileItCannotRead) {
  // A folder in the file's place exists but cannot be read as a file.
  ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("Config.ini")));
  TIniFile ini(Path());
  ini.WriteInteger(QStringLiteral("S"), QStringLiteral("k"), 1);
  EXPECT_FALSE(ini.UpdateFile());
  EXPECT_TRUE(ini.HasPendingChanges());
  EXPECT_TRUE(QFileInfo(Path()).isDir());
}

// Content that is not valid UTF-8 is read as GB18030. After a save the whole file is UTF-8, old
// entries included.
TEST_F(IniFileTest, ReadsGB18030AndWritesUtf8) {
  const QString text = QStringLiteral("[Recent File List]\r\nFile1=D:\\项目\\我的视频.cyp\r\n");
  const QByteArray gb = EncodeGB18030(text);
  ASSERT_FALSE(IsValidUtf8(gb));  // otherwise the test would not exercise the fallback
  WriteBytes(Path(), gb);

  TIniFile ini(Path());
  EXPECT_EQ(ini.ReadString(QStringLiteral("Recent File List"), QStringLiteral("File1"), {}),
            QStringLiteral("D:\\项目\\我的视频.cyp"));
  ini.WriteString(QStringLiteral("Recent File List"), QStringLiteral("File2"), "视频");
  ASSERT_TRUE(ini.UpdateFile());

  const QByteArray written = ReadBytes(Path());
  EXPECT_TRUE(IsValidUtf8(written));
  EXPECT_TRUE(written.contains(QStringLiteral("D:\\项目\\我的视频.cyp").toUtf8()));
  EXPECT_TRUE(written.contains(QStringLiteral("视频").toUtf8()));
}

// A UTF-8 mark and a UTF-16LE mark each decide how the same text is decoded.
TEST_F(IniFileTest, ByteOrderMarksNameTheEncoding) {
  const QString text = QStringLiteral("[S]\nk=频道\n");
  // WriteBom makes the encoder put the UTF-16LE mark before the text.
  QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
  const QByteArray variants[] = {QByteArray("\xEF\xBB\xBF") + text.toUtf8(), utf16.encode(text)};
  for (const QByteArray& bytes : variants) {
    WriteBytes(Path(), bytes);
    const TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), {}), QStringLiteral("频道"));
  }
}

}  // namespace
