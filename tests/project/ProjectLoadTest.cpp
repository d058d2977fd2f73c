/*
 * Tests how project loading reacts to format versions, damage, unknown media classes, missing or
 * unsuitable files and size limits, and how saving treats its target. Most cases write a file with
 * one fixture and read it with a fresh one. They then check the TLoadResult flags, the messages
 * and hints the scripted dialogs recorded, and whether the file became the save target. A file
 * that was not read completely, or not read at all, never becomes the target, so a later Save
 * cannot overwrite it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>

#include "ProjectFixture.h"
#include "WriteFault.h"
#include "platform/stream/uComponentStreamWriter.h"

namespace {

const QString csNewerHint =
    QStringLiteral("无法打开高版本的工程文件,需下载并安装更高版本应用软件!");

// A project written with the given format version.
QString writeVersion(TProjectFixture& p, const QString& Ver, const QString& Name) {
  // The panel size differs from a reader's fallback, so the version test can tell where a loaded
  // size came from. A second page is made the main music page so its index 1 can be checked after
  // loading.
  p.Settings->ProjectFileVer = Ver;
  p.Settings->DesignPanelWidth = 700;
  p.Settings->DesignPanelHeight = 500;
  p.Pages->AddPage(true);
  p.Pages->SetMainBackgroundMusic(p.Pages->CurrentDesignedPage);
  const QString file = p.File(Name);
  EXPECT_TRUE(p.SaveAs(file));
  return file;
}

TEST(ProjectVersions, VersionOneStoresItsCustomValuesWithoutData) {
  TProjectFixture writer;
  const QString file = writeVersion(writer, "1.0.0.0", "v10.cyp");
  const QByteArray bytes = ReadBytes(file);
  // The header's custom value is a bare name: the page list follows at once.
  EXPECT_EQ(ValueAfter(bytes, "ProjectInformation.SerializeData", 31),
            QByteArray("\x1eScenePageManager.ScenePageList"));
  // The manager's custom value is also empty, leaving only two zero bytes after its name.
  EXPECT_TRUE(
      bytes.endsWith(QByteArray("ScenePageManager.ScenePageManagerData") + QByteArray(2, '\0')));

  TProjectFixture reader;
  const TLoadResult r = reader.Load(file);
  EXPECT_TRUE(r.IsComplete()) << r.DamageReason.toStdString();
  EXPECT_EQ(reader.Pages->ScenePageList().Count(), 2);
  // Version 1.0 stores no software version to read.
  EXPECT_TRUE(reader.Projects->ProjectInformation.SoftwareVer.isEmpty());
  // Version 1.0 stores no main music.
  EXPECT_EQ(reader.Pages->MainBackgroundMusic, nullptr);
}

TEST(ProjectVersions, PanelSizeComesFromTheFileFromVersionOnePointThreeOn) {
  const struct {
    const char* ver;
    int expectedWidth;
  } cases[] = {{"1.2", 400}, {"1.3", 700}};
  for (const auto& c : cases) {
    TProjectFixture writer;
    const QString file = writeVersion(writer, c.ver, "v.cyp");
    TProjectFixture reader;
    // The hook gives a 400-wide view for files without a stored panel size. Version 1.2 must use
    // it, and 1.3 must take the 700 that writeVersion stored.
    reader.Projects->Context.ComputeOldViewSize = [] { return TRect{0, 0, 400, 300}; };
    const TLoadResult r = reader.Load(file);
    EXPECT_TRUE(r.IsComplete()) << c.ver;
    EXPECT_EQ(reader.Settings->DesignPanelWidth, c.expectedWidth) << c.ver;
    EXPECT_EQ(reader.Pages->MainMusicPageIndex(), 1) << c.ver;
  }
}

TEST(ProjectVersions, NewerFileIsReadWithANoticeAndNeverOverwritten) {
  TProjectFixture writer;
  const QString file = writeVersion(writer, "1.4", "v14.cyp");
  const QByteArray original = ReadBytes(file);

  TProjectFixture reader;
  const TLoadResult r = reader.Load(file);
  EXPECT_TRUE(r.NewerVersion);
  EXPECT_FALSE(r.IsComplete());
  EXPECT_TRUE(reader.Dialogs.Hints.contains(csNewerHint));
  EXPECT_EQ(reader.Pages->ScenePageList().Count(), 2);  // what it understood
  // A newer file does not become the save target.
  EXPECT_TRUE(reader.Projects->ProjectFileName().isEmpty());
  // Saving asks for a name; cancelled, nothing is written anywhere.
  EXPECT_FALSE(reader.Projects->Save());
  EXPECT_EQ(reader.Dialogs.SaveAsked, 1);
  EXPECT_EQ(ReadBytes(file), original);
}

TEST(ProjectLoad, DamagedFileKeepsWhatWasReadAndIsNeverTheSaveTarget) {
  TProjectFixture writer;
  writer.Pages->AddPage(true);
  writer.Pages->AddPage(true);
  const QString whole = writer.File("whole.cyp");
  ASSERT_TRUE(writer.SaveAs(whole));
  const QByteArray bytes = ReadBytes(whole);
  const QString damaged = writer.File("damaged.cyp");

  // The cuts cover an empty file, the inside and end of the four-byte signature, a point in the
  // header, the middle, and all but the last byte.
  for (int cut : {0, 3, 4, 20, int(bytes.size() / 2), int(bytes.size() - 1)}) {
    ASSERT_TRUE(WriteBytes(damaged, bytes.left(cut)));
    TProjectFixture reader;
    // A previous target is set first to show that a damaged load clears it instead of keeping it.
    reader.Projects->SetSaveProject(reader.File("previous.cyp"));
    const TLoadResult r = reader.Load(damaged);
    EXPECT_TRUE(r.Damaged) << cut;
    EXPECT_GE(r.DamageOffset, 0) << cut;
    EXPECT_TRUE(reader.Projects->ProjectFileName().isEmpty()) << cut;
    // Even a file cut to nothing leaves at least one page and a current page.
    ASSERT_GE(reader.Pages->ScenePageList().Count(), 1) << cut;
    EXPECT_NE(reader.Pages->CurrentDesignedPage, nullptr) << cut;
    EXPECT_EQ(reader.Dialogs.Hints.size(), 1) << cut;
    // An empty answer cancels the name dialog, so Save fails and the damaged file stays as cut.
    reader.Dialogs.SaveAnswer.clear();
    EXPECT_FALSE(reader.Projects->Save()) << cut;
    EXPECT_EQ(ReadBytes(damaged), bytes.left(cut)) << cut;
  }
}

TEST(ProjectLoad, UnknownMediaClassDropsItsItemAndItsViewPlacesOnly) {
  TProjectFixture writer(TKinds::TestDoubles);
  TScenePage& page = writer.Current();
  page.FDesignedObjectList->AddMedia("TTestMedia_Pic");
  TMediaObject* text = page.FDesignedObjectList->AddMedia("TTestMedia_Text").MediaObject.get();
  TMediaObject* pic2 = page.FDesignedObjectList->AddMedia("TTestMedia_Pic").MediaObject.get();
  TPageViewItem* view = page.PageView->CurrentView;
  for (TMediaObject* m : {text, pic2}) view->PageViewMediaList.Add().MediaObject = m;
  const QString file = writer.File("unknown.cyp");
  ASSERT_TRUE(writer.SaveAs(file));

  // A reader that knows the text but not the picture.
  TProjectFixture reader;
  // Assignment keeps the registry's address, which the page manager already holds, so the reader
  // now knows only these three classes.
  reader.Registry = TMediaObjectRegistry();
  reader.Registry.RegisterClass<TTestMedia_Text>("TTestMedia_Text");
  reader.Registry.RegisterClass<TTestMedia_WhiteBoard>("TMediaObject_WhiteBoard");
  reader.Registry.RegisterClass<TTestMedia_BackgroundMusic>("TMediaObject_BackgroundMusic");
  const TLoadResult r = reader.Load(file);
  EXPECT_FALSE(r.Damaged) << r.DamageReason.toStdString();
  // Each dropped item is listed, duplicates included.
  EXPECT_EQ(r.UnknownClasses, QStringList({"TTestMedia_Pic", "TTestMedia_Pic"}));
  // A load that dropped items is not taken as the save target.
  EXPECT_TRUE(reader.Projects->ProjectFileName().isEmpty());
  TScenePage& read = reader.Current();
  ASSERT_EQ(read.FDesignedObjectList->Count(), 1);
  const TPageViewMediaList& items = read.PageView->FPageViewList.Item(0).PageViewMediaList;
  ASSERT_EQ(items.Count(), 1);
  EXPECT_EQ(items.Item(0).MediaObject, read.FDesignedObjectList->Item(0).MediaObject.get());
  // Written again, the place points at the text's new index.
  ASSERT_TRUE(reader.SaveAs(reader.File("again.cyp")));
  TProjectFixture again;
  again.Load(reader.File("again.cyp"));
  const TPageViewMediaList& placed =
      again.Current().PageView->FPageViewList.Item(0).PageViewMediaList;
  ASSERT_EQ(placed.Count(), 1);
  EXPECT_EQ(placed.Item(0).MediaObject,
            again.Current().FDesignedObjectList->Item(0).MediaObject.get());
}

TEST(ProjectLoad, TemplateAndMissingFilesNeverBecomeTheTarget) {
  TProjectFixture writer;
  const QString file = writer.File("template.cyp");
  ASSERT_TRUE(writer.SaveAs(file));

  TProjectFixture reader;
  // The second argument loads the file as a template: it reads completely but sets no target.
  const TLoadResult r = reader.Projects->LoadProject.LoadProject(file, true);
  EXPECT_TRUE(r.IsComplete());
  EXPECT_TRUE(reader.Projects->ProjectFileName().isEmpty());

  // A missing file changes nothing, not even the programme.
  reader.Current().PageName = "kept";
  reader.Projects->SetSaveProject(file);
  EXPECT_FALSE(reader.Projects->Load(reader.File("nothing.cyp")));
  EXPECT_EQ(reader.Dialogs.Messages, QStringList({QStringLiteral("工程文件不存在!")}));
  EXPECT_EQ(reader.Current().PageName, "kept");
  EXPECT_EQ(reader.Projects->ProjectFileName(), file);
  // A cancelled open dialog changes nothing either, and says nothing: the
  // user chose no file, so none is missing.
  EXPECT_FALSE(reader.Projects->Load(QString()));
  EXPECT_EQ(reader.Dialogs.Messages.size(), 1);
  EXPECT_EQ(reader.Current().PageName, "kept");
  // A name given in the dialog for a file that is not there is missing.
  reader.Dialogs.OpenAnswer = reader.File("typed.cyp");
  // With an empty argument the name comes from OpenAnswer.
  EXPECT_FALSE(reader.Projects->Load(QString()));
  EXPECT_EQ(reader.Dialogs.Messages.size(), 2);
  EXPECT_EQ(reader.Projects->ProjectFileName(), file);
}

TEST(ProjectLoad, LoadStopsTheMediaFirstThenReadsAndReports) {
  TProjectFixture writer;
  writer.Current().PageName = "from file";
  const QString file = writer.File("p.cyp");
  ASSERT_TRUE(writer.SaveAs(file));

  TProjectFixture reader;
  int reported = 0;
  // The callback receives the result once per load, so the check inside it sees what the manager
  // reports.
  reader.Projects->OnProjectLoaded = [&](const TLoadResult& r) {
    ++reported;
    EXPECT_TRUE(r.IsComplete());
  };
  ASSERT_TRUE(reader.Projects->Load(file));
  EXPECT_EQ(reported, 1);  // nothing ran, so the file was read at once
  EXPECT_EQ(reader.Current().PageName, "from file");
  EXPECT_EQ(reader.Projects->ProjectFileName(), file);
  // After the load the loading flag is cleared and the finish event is set.
  EXPECT_FALSE(reader.Settings->IsLoadingProject);
  EXPECT_TRUE(reader.Settings->hFinshLoadProject->IsSet());
}

// Every load starts from a new header: what one file lacks is not taken
// from the file read before it.
TEST(ProjectLoad, HeaderIsResetBeforeEveryLoad) {
  TProjectFixture writer;
  // a.cyp stores a video width of 777, while the hand-built b.cyp stores only version properties,
  // so the second load must show 0 rather than 777.
  writer.Settings->VideoWidth = 777;
  ASSERT_TRUE(writer.SaveAs(writer.File("a.cyp")));
  TComponentStreamWriter w;
  w.WriteSignature();
  w.WriteComponentHeader("TSaveProject", "");
  w.WriteName("ProjectInformation.Ver");
  w.WriteWideString("1.3");
  w.WriteName("ProjectInformation.SerializeData");
  w.WriteString("1.2.5");
  w.WriteListEnd();
  w.WriteListEnd();
  ASSERT_TRUE(WriteBytes(writer.File("b.cyp"), w.Data()));

  TProjectFixture reader;
  ASSERT_TRUE(reader.Load(writer.File("a.cyp")).IsComplete());
  EXPECT_EQ(reader.Projects->ProjectInformation.VideoWidth, 777);
  ASSERT_TRUE(reader.Load(writer.File("b.cyp")).IsComplete());
  EXPECT_EQ(reader.Projects->ProjectInformation.VideoWidth, 0);
  EXPECT_TRUE(reader.Projects->ProjectInformation.ProjectFileName.isEmpty());
  // A file without pages still leaves a programme of one blank page.
  ASSERT_EQ(reader.Pages->ScenePageList().Count(), 1);
  EXPECT_EQ(reader.Current().PageName, "页1");
}

TEST(ProjectSave, FailedSaveLeavesTheOldFileIntact) {
  TProjectFixture p;
  const QString file = p.File(QStringLiteral("old.cyp"));
  const QByteArray old = "the old project";
  ASSERT_TRUE(WriteBytes(file, old));
  p.Projects->SetSaveProject(file);
  // The disk fills half way through the new project.
  const TWriteFault full("short-write:old.cyp");
  EXPECT_FALSE(p.Projects->Save());
  // The original contents must survive, and exactly one message reports the failure.
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_EQ(p.Dialogs.Messages.size(), 1);
}

TEST(ProjectSave, NeedForSavingIsDecidedInMemory) {
  TProjectFixture p(TKinds::TestDoubles, true);
  EXPECT_FALSE(p.Projects->IsNeedSavingProject());  // blank, never saved
  auto& pic = static_cast<TTestMedia_Pic&>(
      *p.Current().FDesignedObjectList->AddMedia("TTestMedia_Pic").MediaObject);
  EXPECT_TRUE(p.Projects->IsNeedSavingProject());

  const QString file = p.File("need.cyp");
  ASSERT_TRUE(p.SaveAs(file));
  EXPECT_FALSE(p.Projects->IsNeedSavingProject());
  pic.Left += 5;
  EXPECT_TRUE(p.Projects->IsNeedSavingProject());
  ASSERT_TRUE(p.Projects->Save());
  EXPECT_FALSE(p.Projects->IsNeedSavingProject());
  // Removing the saved file makes saving needed again, though the programme is unchanged.
  QFile::remove(file);
  EXPECT_TRUE(p.Projects->IsNeedSavingProject());
  // The saves leave no other file behind in the home directory.
  EXPECT_EQ(QDir(p.Home.path()).entryList(QDir::Files), QStringList());

  TProjectFixture two;
  two.Pages->AddPage(true);
  // A second page alone is enough to need saving.
  EXPECT_TRUE(two.Projects->IsNeedSavingProject());
}

TEST(ProjectSave, NewProgrammeForgetsTheTarget) {
  TProjectFixture p;
  ASSERT_TRUE(p.SaveAs(p.File("n.cyp")));
  p.Pages->AddPage(true);
  // New drops the extra page and the target, leaving one blank page.
  p.Projects->New();
  EXPECT_TRUE(p.Projects->ProjectFileName().isEmpty());
  EXPECT_EQ(p.Pages->ScenePageList().Count(), 1);
  EXPECT_EQ(p.Current().PageName, "页1");
  p.Dialogs.SaveAnswer = p.File("chosen.cyp");
  // SaveAs without a name asks the dialogs and adopts the answer as the target.
  EXPECT_TRUE(p.Projects->SaveAs());
  EXPECT_EQ(p.Projects->ProjectFileName(), p.File("chosen.cyp"));
  EXPECT_TRUE(QFile::exists(p.File("chosen.cyp")));
}

// A project is at most 64 MiB and each string in it at most 1 MiB: what the
// writer would exceed is not written, what a file exceeds is not taken in.
TEST(ProjectLimits, OversizedStringsAreNeitherWrittenNorRead) {
  TProjectFixture p;
  const QString file = p.File("a.cyp");
  p.Current().Note = QString(1 << 20, 'x');  // exactly the limit: fine
  ASSERT_TRUE(p.SaveAs(file));
  {
    TProjectFixture reader;
    EXPECT_TRUE(reader.Load(file).IsComplete());
    EXPECT_EQ(reader.Current().Note.size(), 1 << 20);
  }
  const QByteArray saved = ReadBytes(file);
  p.Current().Note = QString((1 << 20) + 1, 'x');
  // One character over the limit: Save refuses, reports one message and leaves the earlier file as
  // it was.
  EXPECT_FALSE(p.Projects->Save());
  ASSERT_EQ(p.Dialogs.Messages.size(), 1);
  EXPECT_TRUE(p.Dialogs.Messages.first().contains(QStringLiteral("超过了 1 MB 的上限")))
      << p.Dialogs.Messages.first().toStdString();
  EXPECT_EQ(ReadBytes(file), saved);

  // Made by other means, such a file reads as damaged, and says why.
  const QString hostile = p.File("long.cyp");
  // WriteProjectData still produces the bytes for the 1,048,577-character note, which gives a file
  // over the limit to read.
  ASSERT_TRUE(WriteBytes(hostile, p.Projects->SaveProject.WriteProjectData()));
  TProjectFixture reader;
  const TLoadResult r = reader.Load(hostile);
  EXPECT_TRUE(r.Damaged);
  EXPECT_TRUE(r.LimitExceeded);
  EXPECT_TRUE(r.DamageReason.contains("1 MiB")) << r.DamageReason.toStdString();
  ASSERT_EQ(reader.Dialogs.Hints.size(), 1);
  EXPECT_TRUE(reader.Dialogs.Hints.first().contains(QStringLiteral("超过了 1 MB 的上限")));
  EXPECT_TRUE(reader.Projects->ProjectFileName().isEmpty());
}

// Files that cannot be a project are refused before the programme changes.
TEST(ProjectLimits, FilesThatCannotBeAProjectLeaveTheProgrammeAsItWas) {
  TProjectFixture p;
  const QString huge = p.File("huge.cyp");
  {
    QFile f(huge);
    // resize extends the file without writing data. (64 << 20) + 1 is 67,108,865 bytes, one over
    // 64 MiB, and the expected message rounds this up to 65 MB.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize((64 << 20) + 1));  // sparse
  }
  const QString pipe = p.File("pipe.cyp");
  // Opening a FIFO for reading blocks until a writer appears, so this case shows the file is
  // refused by its type.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const struct {
    QString file;
    QString message;
  } rows[] = {
      {huge, QStringLiteral("工程文件太大(65 MB),超过了 64 MB 的上限,无法打开!")},
      {pipe, QStringLiteral("工程文件不是普通文件!")},
      {p.File("gone.cyp"), QStringLiteral("工程文件不存在!")},
  };
  p.Current().PageName = QStringLiteral("我的页");
  p.Projects->SetSaveProject(p.File("mine.cyp"));
  // For every row, the page name and the target set above must survive.
  for (const auto& row : rows) {
    p.Dialogs.Messages.clear();
    const TLoadResult r = p.Load(row.file);
    EXPECT_TRUE(r.IsRefused());
    EXPECT_FALSE(r.Read);
    EXPECT_EQ(p.Dialogs.Messages, QStringList{row.message});
    EXPECT_EQ(p.Current().PageName, QStringLiteral("我的页"));
    EXPECT_EQ(p.Projects->ProjectFileName(), p.File("mine.cyp"));
    // Opening through the manager refuses before any media is stopped.
    p.Dialogs.Messages.clear();
    // The manager's own Load returns false with the same single message.
    EXPECT_FALSE(p.Projects->Load(row.file));
    EXPECT_EQ(p.Dialogs.Messages, QStringList{row.message});
  }
}

}  // namespace
