/*
 * Writes the demonstration programme with TMyVideoTemplate::Write, copies it to a second folder,
 * deletes the first, then loads the copy through a real project fixture. The loaded programme must
 * report no damage and no warnings, and it must hold three pages naming at least three pictures
 * and three texts. Every background and picture path must lie inside the copied folder and be
 * readable as an image. A second test points Write below a plain file, where no folder can be
 * made, and expects a non-empty message instead of success.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include "ProjectFixture.h"
#include "business/project/uMyVideoTemplate.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageList.h"

namespace {

// Copies a folder with its pictures, as a user moving the programme would.
void copyTree(const QString& from, const QString& to) {
  // mkpath also creates any missing parent folders, so the target can lie several levels below the
  // test home.
  QDir().mkpath(to);
  for (const QFileInfo& e : QDir(from).entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
    if (e.isDir())
      copyTree(e.filePath(), to + '/' + e.fileName());
    else
      ASSERT_TRUE(QFile::copy(e.filePath(), to + '/' + e.fileName())) << e.filePath().toStdString();
  }
}

// The demonstration programme, wherever it is installed, loads completely
// and every picture it names is a readable file beside it.
TEST(MyVideoTemplate, LoadsCompletelyFromWhereverItIsInstalledAndFindsItsPictures) {
  TTestHome home;
  const QString made = home.file(QStringLiteral("made/我的视频"));
  ASSERT_EQ(TMyVideoTemplate::Write(made), QString());
  const QString installed = home.file(QStringLiteral("share/cadmyra/项目/我的视频"));
  copyTree(made, installed);
  // Deleting the written folder means a picture path still pointing at it fails the readability
  // check, so paths must resolve beside the loaded file.
  QDir(made).removeRecursively();

  TProjectFixture p(TKinds::Real);
  const TLoadResult r = p.Load(installed + QStringLiteral("/我的视频.cyp"));
  ASSERT_TRUE(r.IsComplete()) << r.DamageReason.toStdString();
  EXPECT_TRUE(r.Warnings.isEmpty()) << r.Warnings.join('\n').toStdString();

  const TScenePageList& pages = p.Pages->ScenePageList();
  ASSERT_EQ(pages.Count(), 3);
  int pictures = 0, texts = 0;
  QStringList paths;
  for (int i = 0; i < pages.Count(); ++i) {
    const TScenePage& page = pages.Item(i);
    auto& board = static_cast<TMediaObject_WhiteBoard&>(*page.MediaObject_WhiteBoard);
    if (!board.BackGroundPICPath.isEmpty()) paths << board.BackGroundPICPath;
    for (int m = 0; m < page.FDesignedObjectList->Count(); ++m) {
      TMediaObject* media = page.FDesignedObjectList->Item(m).MediaObject.get();
      if (auto* pic = dynamic_cast<TMediaObject_PIC*>(media)) {
        ++pictures;
        paths << pic->PICPath;
      } else if (QString::fromLatin1(media->ClassName()) == QStringLiteral("TMediaObject_Text")) {
        ++texts;
      }
    }
  }
  EXPECT_GE(pictures, 3);
  EXPECT_GE(texts, 3);
  EXPECT_GE(paths.size(), 5);
  for (const QString& path : paths) {
    EXPECT_TRUE(path.startsWith(installed)) << path.toStdString();
    QImageReader reader(path);
    EXPECT_TRUE(reader.canRead()) << path.toStdString();
  }
}

TEST(MyVideoTemplate, UnwritableFolderIsReportedNotPretended) {
  TTestHome home;
  const QString blocker = home.file(QStringLiteral("file"));
  ASSERT_TRUE(WriteBytes(blocker, "x"));
  EXPECT_NE(TMyVideoTemplate::Write(blocker + QStringLiteral("/我的视频")), QString());
}

}  // namespace
