#include <gtest/gtest.h>

#include <QDir>

#include "ProjectFixture.h"
#include "business/project/uProjectInformation.h"

namespace {

TEST(MovedProject, StoredPathsMoveWithTheProjectFolderAtFolderBoundaries) {
  const struct {
    const char* stored;  // ProjectFileName in the file
    const char* opened;  // where it is opened now
    const char* path;    // a path stored in the file
    const char* expected;
  } cases[] = {
      {"/old/proj/p.cyp", "/new/place/p.cyp", "/old/proj/pic/a.png", "/new/place/pic/a.png"},
      {"/old/proj/p.cyp", "/new/place/p.cyp", "/OLD/Proj/pic/a.png", "/new/place/pic/a.png"},
      {"/old/proj/p.cyp", "/new/place/p.cyp", "/old/proj", "/new/place"},
      // Not at a folder boundary, or elsewhere: unchanged.
      {"/old/proj/p.cyp", "/new/place/p.cyp", "/old/project2/a.png", "/old/project2/a.png"},
      {"/old/proj/p.cyp", "/new/place/p.cyp", "/x/old/proj/a.png", "/x/old/proj/a.png"},
      // Made on Windows, opened here.
      {"C:\\Users\\me\\项目\\p.cyp", "/home/me/p/p.cyp", "C:\\Users\\me\\项目\\pic\\a.png",
       "/home/me/p/pic/a.png"},
      {"c:\\users\\ME\\项目\\p.cyp", "/home/me/p/p.cyp", "C:\\Users\\me\\项目\\b.wav",
       "/home/me/p/b.wav"},
      {"C:\\Users\\me\\项目\\p.cyp", "/home/me/p/p.cyp", "D:\\other\\a.png", "D:\\other\\a.png"},
      // Not moved, or no stored location: unchanged.
      {"/a/p.cyp", "/a/q.cyp", "/a/x.png", "/a/x.png"},
      {" /A/p.cyp ", "/a/p.cyp", "/A/x.png", "/A/x.png"},
      {"", "/a/p.cyp", "/b/x.png", "/b/x.png"},
      {"/old/p.cyp", "/new/p.cyp", "", ""},
      // Relative paths lie beside the file being opened, moved or not;
      // addresses and drive paths are no relative paths.
      {"/old/proj/p.cyp", "/new/place/p.cyp", "pic/a.png", "/new/place/pic/a.png"},
      {"/a/p.cyp", "/a/p.cyp", "pic\\b.png", "/a/pic/b.png"},
      {"", "/a/b/p.cyp", "../x.png", "/a/x.png"},
      {"/a/p.cyp", "/a/p.cyp", "mms://host:8080/live", "mms://host:8080/live"},
      {"/a/p.cyp", "/a/p.cyp", "D:\\x.png", "D:\\x.png"},
      {"/a/p.cyp", "", "pic/a.png", "pic/a.png"},
  };
  for (const auto& c : cases) {
    TProjectInformation info;
    info.ProjectFileName = QString::fromUtf8(c.stored);
    info.CurrentProjectFileName = QString::fromUtf8(c.opened);
    EXPECT_EQ(info.ConvertFilePath(QString::fromUtf8(c.path)), QString::fromUtf8(c.expected))
        << c.stored << " " << c.path;
  }
}

TEST(MovedProject, MovedProjectFindsTheFilesBesideIt) {
  TProjectFixture p;
  const QString before = p.File("before");
  const QString after = p.File("after");
  QDir().mkpath(before + "/pic");
  QDir().mkpath(after + "/pic");
  auto& pic = static_cast<TTestMedia_Pic&>(
      *p.Current().FDesignedObjectList->AddMedia("TTestMedia_Pic").MediaObject);
  pic.PICPath = before + "/pic/a.png";
  auto& board = static_cast<TTestMedia_WhiteBoard&>(*p.Current().MediaObject_WhiteBoard);
  board.BackGroundPICPath = before + "/back.png";
  ASSERT_TRUE(p.SaveAs(before + "/p.cyp"));
  ASSERT_TRUE(QFile::copy(before + "/p.cyp", after + "/p.cyp"));

  TProjectFixture moved;
  ASSERT_TRUE(moved.Load(after + "/p.cyp").IsComplete());
  EXPECT_TRUE(moved.Projects->ProjectInformation.IsNeedConvertFilePath());
  auto& readPic =
      static_cast<TTestMedia_Pic&>(*moved.Current().FDesignedObjectList->Item(0).MediaObject);
  EXPECT_EQ(readPic.PICPath, after + "/pic/a.png");
  EXPECT_EQ(static_cast<TTestMedia_WhiteBoard&>(*moved.Current().MediaObject_WhiteBoard)
                .BackGroundPICPath,
            after + "/back.png");
  // Saved again, the project belongs to its new folder.
  ASSERT_TRUE(moved.Projects->Save());
  TProjectFixture again;
  ASSERT_TRUE(again.Load(after + "/p.cyp").IsComplete());
  EXPECT_FALSE(again.Projects->ProjectInformation.IsNeedConvertFilePath());
}

// A relative path is looked for beside the project, not in the folder the
// program happens to run in.
TEST(MovedProject, RelativePathsAreTakenFromTheProjectsFolder) {
  TProjectFixture p;
  auto& pic = static_cast<TTestMedia_Pic&>(
      *p.Current().FDesignedObjectList->AddMedia("TTestMedia_Pic").MediaObject);
  pic.PICPath = QStringLiteral("pic/a.png");
  const QString folder = p.File("proj");
  ASSERT_TRUE(p.SaveAs(folder + "/p.cyp"));
  ASSERT_NE(QDir::currentPath(), folder);

  TProjectFixture reader;
  ASSERT_TRUE(reader.Load(folder + "/p.cyp").IsComplete());
  EXPECT_EQ(static_cast<TTestMedia_Pic&>(*reader.Current().FDesignedObjectList->Item(0).MediaObject)
                .PICPath,
            folder + "/pic/a.png");
}

}  // namespace
