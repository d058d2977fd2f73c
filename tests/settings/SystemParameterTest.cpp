/*
 * Tests TSystemParameter, which reads its fields from Config.ini in the test home when constructed
 * and saves them through TIniFile. The tests cover the defaults when no file exists, the handling
 * of bad stored integers, round trips of Chinese text and of a GB18030 file, and that a save keeps
 * foreign keys, sections and comments. They also cover how the recent-file and user-id lists are
 * read and renumbered, the static welcome-form setting, the video file fallback and the load event
 * released on destruction. Constructing an object is shown never to write the file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <thread>

#include "SettingsTestFiles.h"
#include "common/params/uSystemParameter.h"
#include "platform/ini/uIniFile.h"
#include "support/TestHome.h"

namespace {

// The section name exactly as the class stores it, used to read its keys back.
const QString csVideo = QStringLiteral("Video Settting");

class SystemParameterTest : public ::testing::Test {
 protected:
  // The file TSystemParameter is expected to use, inside the test home.
  QString ConfigPath() const { return FHome.file(QStringLiteral("Config.ini")); }
  void WriteConfig(const QString& text) { WriteBytes(ConfigPath(), text.toUtf8()); }

  TTestHome FHome;
};

TEST_F(SystemParameterTest, FirstStartWithoutAFileGivesEveryDefault) {
  TSystemParameter p;
  EXPECT_EQ(p.FileIniPath, ConfigPath());
  EXPECT_EQ(p.VideoWidth, 550);
  EXPECT_EQ(p.VideoHeight, 320);
  EXPECT_EQ(p.DesignPanelWidth, 576);
  // In the video's proportions, as the size calculator makes them.
  EXPECT_EQ(p.DesignPanelHeight, 332);
  EXPECT_EQ(p.VideoBitRate, 15000);
  EXPECT_EQ(p.SoundSamplesPerSec, 32000);
  EXPECT_EQ(p.SoundChannels, 1);
  EXPECT_EQ(p.SoundBitsPerSample, 16);
  EXPECT_EQ(p.SoundAvgBytesPerSecc, 2500);
  EXPECT_EQ(p.MaxUsers, 20);
  EXPECT_FALSE(p.IsActiveLocalPlayComm);
  EXPECT_FALSE(p.IsActiveOnlinePlayComm);
  EXPECT_EQ(p.LocalPlayComm, 0);
  EXPECT_EQ(p.OnlinePlayComm, 0);
  EXPECT_EQ(p.ChannelCategoryIndex, 0);
  EXPECT_TRUE(p.ChannelSummary.isEmpty());
  EXPECT_EQ(p.DefaultVideoFile, FHome.file(QStringLiteral("视频1.wmv")));
  EXPECT_EQ(p.VideoFile, p.DefaultVideoFile);
  EXPECT_FALSE(p.IfSavePassword);
  EXPECT_FALSE(p.IfAutoLogin);
  EXPECT_TRUE(p.IfShowWelcomeForm);
  EXPECT_TRUE(p._GetIfShowWelcomeForm());
  EXPECT_TRUE(p.IsNeedShowAD);
  EXPECT_TRUE(p.IsNeedShowLogo);
  EXPECT_FALSE(p.IsLoadingProject);
  // The event that signals a finished project load starts unset.
  EXPECT_FALSE(p.hFinshLoadProject->IsSet());
  EXPECT_TRUE(p.RecentProjectFileList.isEmpty());
  EXPECT_TRUE(p.LoginUserIDList.isEmpty());
  EXPECT_EQ(p.SoftwareVer, QStringLiteral("1.2.5"));
  EXPECT_EQ(p.ProjectFileVer, QStringLiteral("1.3"));
  EXPECT_EQ(p.ProjectExtensionName, QStringLiteral("cyp"));
  EXPECT_FALSE(p.WebAddress.isEmpty());
  EXPECT_TRUE(p.VideoClientRect.IsEmpty());
  // The static reader agrees with the instance default while no file exists.
  EXPECT_TRUE(TSystemParameter::GetIfShowWelcomeForm());
  // Reading never creates the file.
  EXPECT_FALSE(QFile::exists(ConfigPath()));
}

// Every stored integer holds a valid value different from its default; one
// key at a time is then spoilt. Only that field may change, to the expected
// value, and the file stays as it was.
struct TIntField {
  const char* Key;
  // A pointer to member, so one table drives both the file text and the checks on the object.
  int TSystemParameter::*Field;
  int Valid;
};

const TIntField csIntFields[] = {
    {"Video Width", &TSystemParameter::VideoWidth, 640},
    {"Video Height", &TSystemParameter::VideoHeight, 360},
    {"DesignPanel Width", &TSystemParameter::DesignPanelWidth, 800},
    {"DesignPanel Height", &TSystemParameter::DesignPanelHeight, 452},
    {"Video BitRate", &TSystemParameter::VideoBitRate, 300000},
    {"Sound SamplesPerSec", &TSystemParameter::SoundSamplesPerSec, 44100},
    {"Sound Channels", &TSystemParameter::SoundChannels, 2},
    {"Sound BitsPerSample", &TSystemParameter::SoundBitsPerSample, 8},
    {"Sound AvgBytesPerSecc", &TSystemParameter::SoundAvgBytesPerSecc, 4000},
    {"Max Users", &TSystemParameter::MaxUsers, 50},
    {"LocalPlayComm", &TSystemParameter::LocalPlayComm, 8080},
    {"OnlinePlayComm", &TSystemParameter::OnlinePlayComm, 9090},
    {"ChannelCategory Index", &TSystemParameter::ChannelCategoryIndex, 3},
};

// One spoilt key, the text stored for it, and the value its field must end up with.
struct TBadValue {
  const char* Key;
  const char* Stored;
  int Expected;
};

class BadValueTest : public SystemParameterTest, public ::testing::WithParamInterface<TBadValue> {};

TEST_P(BadValueTest, FallsBackOrIsClampedWhileTheRestIsKept) {
  const TBadValue& bad = GetParam();
  QString text = QStringLiteral("; my settings\n[Video Settting]\n");
  for (const TIntField& f : csIntFields) {
    // Only the key named by the parameter gets the bad text; every other key gets its valid value.
    const bool spoilt = qstrcmp(f.Key, bad.Key) == 0;
    text += QStringLiteral("%1=%2\n").arg(
        QLatin1String(f.Key), spoilt ? QString::fromUtf8(bad.Stored) : QString::number(f.Valid));
  }
  // A text key in the same section and a foreign section, both of which must survive loading and
  // saving.
  text += QStringLiteral("Channel Summary=频道\n[Other]\nkeep=1\n");
  WriteConfig(text);
  // A byte copy taken before loading, compared afterwards to show that loading does not rewrite
  // the file.
  const QByteArray before = ReadBytes(ConfigPath());

  TSystemParameter p;
  for (const TIntField& f : csIntFields) {
    const bool spoilt = qstrcmp(f.Key, bad.Key) == 0;
    EXPECT_EQ(p.*f.Field, spoilt ? bad.Expected : f.Valid) << f.Key;
  }
  EXPECT_EQ(p.ChannelSummary, QStringLiteral("频道"));
  EXPECT_EQ(ReadBytes(ConfigPath()), before);

  // A save writes the repaired value and leaves the foreign section alone.
  ASSERT_TRUE(p.Save());
  const TIniFile ini(ConfigPath());
  // -99 is returned only if the key is absent, so this proves the repaired value was written.
  EXPECT_EQ(ini.ReadInteger(csVideo, QLatin1String(bad.Key), -99), bad.Expected);
  EXPECT_EQ(ini.ReadString(QStringLiteral("Other"), QStringLiteral("keep"), {}), "1");
  EXPECT_TRUE(ReadText(ConfigPath()).startsWith(QStringLiteral("; my settings\n")));
}

// Going by the rows, some bad values are clamped to a bound and others fall back to the default.
// Video Width 2 becomes 16 and 100000 becomes 4096, while 0, -5 and abc give 550. Sound Channels 6
// becomes 2 and 0 becomes 1, and out-of-range ports and a negative index become 0. Sound
// BitsPerSample 12 gives 16 but 24 is kept.
INSTANTIATE_TEST_SUITE_P(
    Settings, BadValueTest,
    ::testing::Values(
        TBadValue{"Video Width", "2", 16}, TBadValue{"Video Width", "100000", 4096},
        TBadValue{"Video Width", "0", 550}, TBadValue{"Video Width", "-5", 550},
        TBadValue{"Video Width", "abc", 550}, TBadValue{"Video Height", "100000", 4096},
        TBadValue{"Video Height", "3", 16}, TBadValue{"DesignPanel Width", "1", 16},
        TBadValue{"DesignPanel Height", "0", 332}, TBadValue{"DesignPanel Height", "99999", 4096},
        TBadValue{"Video BitRate", "-1", 15000}, TBadValue{"Video BitRate", "12x", 15000},
        TBadValue{"Sound SamplesPerSec", "100", 8000},
        TBadValue{"Sound SamplesPerSec", "1000000", 96000}, TBadValue{"Sound Channels", "6", 2},
        TBadValue{"Sound Channels", "0", 1}, TBadValue{"Sound BitsPerSample", "12", 16},
        TBadValue{"Sound BitsPerSample", "24", 24}, TBadValue{"Sound AvgBytesPerSecc", "0", 2500},
        TBadValue{"Max Users", "0", 20}, TBadValue{"Max Users", "5000", 1000},
        TBadValue{"LocalPlayComm", "70000", 0}, TBadValue{"OnlinePlayComm", "-1", 0},
        TBadValue{"ChannelCategory Index", "-3", 0}));

// Chinese paths, a space-padded summary with full-width punctuation and a user id are saved as
// UTF-8. A new object reads them back exactly, spaces included.
TEST_F(SystemParameterTest, ChineseTextSurvivesARoundTrip) {
  const QString project = QStringLiteral("/home/u/项目/我的视频.cyp");
  const QString summary = QStringLiteral("  我的频道：每天更新“精彩”节目  ");
  {
    TSystemParameter p;
    p.RecentProjectFileList = {QStringLiteral("/home/u/旧.cyp"), project};
    p.ChannelSummary = summary;
    p.LoginUserIDList = {QStringLiteral("用户甲")};
    ASSERT_TRUE(p.Save());
  }
  EXPECT_TRUE(IsValidUtf8(ReadBytes(ConfigPath())));
  TSystemParameter p;
  EXPECT_EQ(p.RecentProjectFileList, (QStringList{QStringLiteral("/home/u/旧.cyp"), project}));
  EXPECT_EQ(p.ChannelSummary, summary);
  EXPECT_EQ(p.LoginUserIDList, QStringList{QStringLiteral("用户甲")});
}

TEST_F(SystemParameterTest, ReadsAGB18030File) {
  // The folder must exist, or the stored Video File would be replaced by the default.
  ASSERT_TRUE(QDir(FHome.path()).mkdir(QStringLiteral("录像")));
  const QString video = FHome.file(QStringLiteral("录像/节目一.wmv"));
  const QString text = QStringLiteral(
                           "[Video Settting]\r\n"
                           "Video Width=640\r\n"
                           "Channel Summary=中文简介\r\n"
                           "Video File=%1\r\n"
                           "[Recent File List]\r\n"
                           "File1=D:\\项目\\我的视频.cyp\r\n")
                           .arg(video);
  const QByteArray gb = EncodeGB18030(text);
  ASSERT_FALSE(IsValidUtf8(gb));
  WriteBytes(ConfigPath(), gb);

  TSystemParameter p;
  EXPECT_EQ(p.VideoWidth, 640);
  EXPECT_EQ(p.ChannelSummary, QStringLiteral("中文简介"));
  EXPECT_EQ(p.VideoFile, video);
  EXPECT_EQ(p.RecentProjectFileList, QStringList{QStringLiteral("D:\\项目\\我的视频.cyp")});

  // The save turns the GB18030 file into UTF-8, and a fresh load sees the same values.
  ASSERT_TRUE(p.Save());
  EXPECT_TRUE(IsValidUtf8(ReadBytes(ConfigPath())));
  TSystemParameter again;
  EXPECT_EQ(again.ChannelSummary, QStringLiteral("中文简介"));
  EXPECT_EQ(again.VideoFile, video);
}

// The stored Show WelcomeForm=0 survives even though the object's field still holds true. Save
// therefore does not write that key.
TEST_F(SystemParameterTest, UnknownKeysSectionsAndCommentsSurviveSave) {
  WriteConfig(
      QStringLiteral("; 用户的注释\n"
                     "[Video Settting]\n"
                     "Video Width=640\n"
                     "Custom Key=abc\n"
                     "[Plugin]\n"
                     "foo=bar\n"
                     "[Options]\n"
                     "Show WelcomeForm=0\n"
                     "Extra Option=5\n"));
  TSystemParameter p;
  p.VideoWidth = 720;
  ASSERT_TRUE(p.Save());

  const QString text = ReadText(ConfigPath());
  EXPECT_TRUE(text.startsWith(QStringLiteral("; 用户的注释\n[Video Settting]\n")));
  // The unknown key stays inside its section, ahead of the next section header.
  EXPECT_LT(text.indexOf(QStringLiteral("Custom Key=abc")),
            text.indexOf(QStringLiteral("[Plugin]")));
  const TIniFile ini(ConfigPath());
  EXPECT_EQ(ini.ReadInteger(csVideo, QStringLiteral("Video Width"), 0), 720);
  EXPECT_EQ(ini.ReadString(QStringLiteral("Plugin"), QStringLiteral("foo"), {}), "bar");
  EXPECT_EQ(ini.ReadString(QStringLiteral("Options"), QStringLiteral("Extra Option"), {}), "5");
  EXPECT_FALSE(TSystemParameter::GetIfShowWelcomeForm());
}

// Both objects are loaded from a missing file. Each targeted save merges only its own key, so the
// welcome save does not erase the recent list written before it.
TEST_F(SystemParameterTest, TwoSettingsObjectsKeepEachOthersKeys) {
  TSystemParameter recent;
  TSystemParameter welcome;

  recent.RecentProjectFileList = {QStringLiteral("/p/a.cyp")};
  ASSERT_TRUE(recent.SaveRecentProjectFileList());
  // The second object was loaded before the list was written.
  ASSERT_TRUE(welcome._SetIfShowWelcomeForm(false));

  TSystemParameter after;
  EXPECT_EQ(after.RecentProjectFileList, QStringList{QStringLiteral("/p/a.cyp")});
  EXPECT_FALSE(after._GetIfShowWelcomeForm());

  // A full save owns the recent list but not the welcome key.
  ASSERT_TRUE(TSystemParameter::SetIfShowWelcomeForm(true));
  // recent never read the welcome key, yet its full save leaves the true just set in place.
  recent.MaxUsers = 7;
  ASSERT_TRUE(recent.Save());
  EXPECT_TRUE(TSystemParameter::GetIfShowWelcomeForm());
  EXPECT_EQ(TSystemParameter().MaxUsers, 7);
}

// Every entry of the list sections counts whatever its key is named, duplicates included, in file
// order, and commented lines are skipped. SaveRecentProjectFileList rewrites only that section as
// File1 to File5. A full Save also renumbers the user ids.
TEST_F(SystemParameterTest, RecentListIsReadInFileOrderAndRenumberedOnSave) {
  WriteConfig(
      QStringLiteral("[Recent File List]\n"
                     "File3=/a/c.cyp\n"
                     "zzz=/a/a.cyp\n"
                     "File1=/a/b.cyp\n"
                     "File1=/a/d.cyp\n"
                     "; File9=/a/commented.cyp\n"
                     "Other Name=/a/e.cyp\n"
                     "[Login UserID List]\n"
                     "UserID2=bob\n"
                     "x=alice\n"));
  TSystemParameter p;
  const QStringList expected = {"/a/c.cyp", "/a/a.cyp", "/a/b.cyp", "/a/d.cyp", "/a/e.cyp"};
  EXPECT_EQ(p.RecentProjectFileList, expected);
  EXPECT_EQ(p.LoginUserIDList, (QStringList{"bob", "alice"}));

  ASSERT_TRUE(p.SaveRecentProjectFileList());
  const TIniFile ini(ConfigPath());
  EXPECT_EQ(ini.ReadSection(QStringLiteral("Recent File List")),
            (QStringList{"File1", "File2", "File3", "File4", "File5"}));
  for (int i = 0; i < expected.size(); ++i)
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("Recent File List"), QStringLiteral("File%1").arg(i + 1), {}),
        expected[i]);
  // The user-id section is not this save's business.
  EXPECT_EQ(ini.ReadSection(QStringLiteral("Login UserID List")), (QStringList{"UserID2", "x"}));

  ASSERT_TRUE(p.Save());
  EXPECT_EQ(TIniFile(ConfigPath()).ReadSection(QStringLiteral("Login UserID List")),
            (QStringList{"UserID1", "UserID2"}));
}

// The id is moved or added to the front, matched without regard to case, keeping the list's
// spelling. An empty id, or one already first, changes nothing and writes no file; every other
// case is saved and seen by a fresh load.
TEST_F(SystemParameterTest, SaveLoginUserIDMovesTheIdToTheFront) {
  struct TCase {
    const char* What;
    QStringList Initial;
    QString UserID;
    QStringList Expected;
    bool Writes;
  };
  const TCase cases[] = {
      {"empty id", {"alice", "bob"}, "", {"alice", "bob"}, false},
      {"already first", {"alice", "bob"}, "alice", {"alice", "bob"}, false},
      {"already first in other case", {"alice", "bob"}, "ALICE", {"alice", "bob"}, false},
      {"third", {"alice", "bob", "carol"}, "carol", {"carol", "alice", "bob"}, true},
      {"third in other case", {"alice", "bob", "carol"}, "Carol", {"carol", "alice", "bob"}, true},
      {"new", {"alice"}, "dave", {"dave", "alice"}, true},
      {"first login", {}, "dave", {"dave"}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case starts without a file, so the Writes check shows whether this call wrote one.
    QFile::remove(ConfigPath());
    TSystemParameter p;
    p.LoginUserIDList = c.Initial;
    // The call succeeds whether or not it writes.
    EXPECT_TRUE(p.SaveLoginUserID(c.UserID));
    EXPECT_EQ(p.LoginUserIDList, c.Expected);
    EXPECT_EQ(QFile::exists(ConfigPath()), c.Writes);
    if (c.Writes) {
      EXPECT_EQ(TSystemParameter().LoginUserIDList, c.Expected);
    }
  }
}

// The static functions write Options/Show WelcomeForm as 0 or 1 and read it back without an
// object.
TEST_F(SystemParameterTest, WelcomeFormSettingThroughTheClassFunctions) {
  EXPECT_TRUE(TSystemParameter::GetIfShowWelcomeForm());
  ASSERT_TRUE(TSystemParameter::SetIfShowWelcomeForm(false));
  EXPECT_EQ(TIniFile(ConfigPath())
                .ReadString(QStringLiteral("Options"), QStringLiteral("Show WelcomeForm"), {}),
            "0");
  EXPECT_FALSE(TSystemParameter::GetIfShowWelcomeForm());

  // Load leaves the field alone; only the welcome read fetches it.
  TSystemParameter p;
  EXPECT_TRUE(p.IfShowWelcomeForm);
  EXPECT_FALSE(p._GetIfShowWelcomeForm());
  EXPECT_FALSE(p.IfShowWelcomeForm);

  ASSERT_TRUE(TSystemParameter::SetIfShowWelcomeForm(true));
  EXPECT_EQ(TIniFile(ConfigPath())
                .ReadString(QStringLiteral("Options"), QStringLiteral("Show WelcomeForm"), {}),
            "1");
  EXPECT_TRUE(TSystemParameter::GetIfShowWelcomeForm());

  // "yes please" is no number, so the read falls back to true.
  WriteConfig(QStringLiteral("[Options]\nShow WelcomeForm=yes please\n"));
  EXPECT_TRUE(TSystemParameter::GetIfShowWelcomeForm());
}

// A stored Video File is kept only if its folder exists. A missing folder, an empty or blank
// value, or a bare name with no folder gives DefaultVideoFile, even though the kept file itself
// does not exist.
TEST_F(SystemParameterTest, VideoFileFallsBackWhenItsFolderIsMissing) {
  ASSERT_TRUE(QDir(FHome.path()).mkdir(QStringLiteral("录像")));
  const QString kept = FHome.file(QStringLiteral("录像/节目.wmv"));
  struct TCase {
    QString Stored;
    bool Kept;
  };
  const TCase cases[] = {
      {kept, true},
      {FHome.file(QStringLiteral("没有/节目.wmv")), false},
      {QString(), false},
      {QStringLiteral("   "), false},
      {QStringLiteral("节目.wmv"), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Stored.toStdString());
    WriteConfig(QStringLiteral("[Video Settting]\nVideo File=%1\n").arg(c.Stored));
    TSystemParameter p;
    EXPECT_EQ(p.VideoFile, c.Kept ? c.Stored : p.DefaultVideoFile);
  }
}

TEST_F(SystemParameterTest, DestructionReleasesAThreadWaitingForTheLoadToFinish) {
  auto p = std::make_unique<TSystemParameter>();
  p->IsLoadingProject = true;
  // This copy keeps the event alive after the object that made it is destroyed.
  std::shared_ptr<TEvent> finished = p->hFinshLoadProject;
  bool released = false;
  // Waits up to 60 seconds; WaitFor returning true shows the event was set instead of timing out.
  std::thread waiter([&] { released = finished->WaitFor(std::chrono::seconds(60)); });
  // Destroying the object while IsLoadingProject is true must set the event and release the
  // waiting thread.
  p.reset();
  waiter.join();
  EXPECT_TRUE(released);
  EXPECT_TRUE(finished->IsSet());
}

}  // namespace
