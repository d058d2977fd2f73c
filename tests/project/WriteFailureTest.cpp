#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <functional>

#include "ProjectFixture.h"
#include "WriteFault.h"
#include "business/project/uMyVideoTemplate.h"

// Every file the program writes, under every way a disk or a folder can
// refuse it: the file keeps its old bytes, no stray file is left beside
// it, and the user is given a reason.

namespace {

// Every file under Folder with its bytes, hidden ones too.
QMap<QString, QByteArray> snapshot(const QString& Folder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(Folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    files.insert(file, ReadBytes(file));
  }
  return files;
}

struct TWritePath {
  const char* name;
  // Writes the file once, then changes what the next write would store.
  std::function<void(TProjectFixture&)> prepare;
  // Writes again; what the user is told, empty when it worked.
  std::function<QString(TProjectFixture&)> write;
};

QString lastMessage(TProjectFixture& p) {
  return p.Dialogs.Messages.isEmpty() ? QString() : p.Dialogs.Messages.last();
}

const TWritePath csWritePaths[] = {
    {"project",
     [](TProjectFixture& p) {
       ASSERT_TRUE(p.SaveAs(p.File("项目/a.cyp")));
       p.Pages->AddPage(true);
     },
     [](TProjectFixture& p) { return p.Projects->Save() ? QString() : lastMessage(p); }},
    {"settings",
     [](TProjectFixture& p) {
       ASSERT_TRUE(p.Settings->Save());
       p.Settings->VideoWidth = 640;
     },
     [](TProjectFixture& p) { return p.Settings->Save() ? QString() : p.Settings->LastSaveError; }},
    {"recent list",
     [](TProjectFixture& p) { p.Projects->AddRecentProjectFile(p.File("first.cyp")); },
     [](TProjectFixture& p) {
       const int before = p.Dialogs.Messages.size();
       p.Projects->AddRecentProjectFile(p.File("second.cyp"));
       return p.Dialogs.Messages.size() == before ? QString() : lastMessage(p);
     }},
    {"welcome window switch",
     [](TProjectFixture&) { ASSERT_TRUE(TSystemParameter::SetIfShowWelcomeForm(true)); },
     [](TProjectFixture&) {
       QString error;
       return TSystemParameter::SetIfShowWelcomeForm(false, &error) ? QString() : error;
     }},
    {"template",
     [](TProjectFixture& p) { ASSERT_EQ(TMyVideoTemplate::Write(p.File("我的视频")), QString()); },
     [](TProjectFixture& p) { return TMyVideoTemplate::Write(p.File("我的视频")); }},
};

TEST(WriteFailures, EveryFileKeepsItsOldBytesAndTheUserIsTold) {
  for (const TWritePath& path : csWritePaths) {
    for (const char* fault : csWriteFaults) {
      SCOPED_TRACE(std::string(path.name) + ", " + fault);
      TProjectFixture p;
      path.prepare(p);
      const QMap<QString, QByteArray> before = snapshot(p.Home.path());
      ASSERT_FALSE(before.isEmpty());
      QString told;
      {
        TWriteFault failing(fault);
        told = path.write(p);
      }
      EXPECT_FALSE(told.isEmpty());
      EXPECT_FALSE(told.contains('\n'));
      EXPECT_EQ(snapshot(p.Home.path()), before);
      // The same write goes through once the disk takes it.
      EXPECT_EQ(path.write(p), QString());
    }
  }
}

// What the user reads names the file and the cause.
TEST(WriteFailures, TheProjectMessageNamesTheFileAndTheCause) {
  const struct {
    const char* fault;
    const char* cause;
  } rows[] = {
      {"short-write", "磁盘空间不足"},
      {"enospc-at-commit", "磁盘空间不足"},
      {"read-only-folder", "没有写入权限"},
  };
  for (const auto& row : rows) {
    TProjectFixture p;
    const QString file = p.File("a.cyp");
    ASSERT_TRUE(p.SaveAs(file));
    TWriteFault failing(row.fault);
    EXPECT_FALSE(p.Projects->Save());
    ASSERT_EQ(p.Dialogs.Messages.size(), 1) << row.fault;
    EXPECT_EQ(p.Dialogs.Messages.first(),
              QStringLiteral("工程文件保存失败：%1(%2)。原来的文件没有改动。")
                  .arg(file, QString::fromUtf8(row.cause)));
    EXPECT_EQ(p.Projects->SaveProject.LastError, p.Dialogs.Messages.first());
  }
}

}  // namespace
