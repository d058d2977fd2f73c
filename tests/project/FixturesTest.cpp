#include <gtest/gtest.h>

#include <QDir>
#include <functional>

#include "ProjectFixture.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "entity/media/text/uMediaObject_Text.h"

// The project files under tests/fixtures are made here, never by hand. The
// test checks that each committed file is exactly what its recipe makes and
// that it loads as it should; after a deliberate format change run
//   CADMYRA_REGENERATE_FIXTURES=1 test_project --gtest_filter='Fixtures.*'
// to write them again.

namespace {

struct TRecipe {
  const char* file;
  const char* storedAs;  // ProjectFileName written into the header
  const char* version;
  std::function<void(TProjectFixture&)> fill;
  int truncateTo;  // -1: whole
  bool loadsCompletely;
};

void sample(TProjectFixture& p) {
  TScenePage& page = p.Current();
  auto& text = static_cast<TMediaObject_Text&>(
      *page.FDesignedObjectList->AddMedia("TMediaObject_Text").MediaObject);
  text.Text = QStringLiteral("欢迎收看");
  auto& pic = static_cast<TMediaObject_PIC&>(
      *page.FDesignedObjectList->AddMedia("TMediaObject_PIC").MediaObject);
  pic.PICPath = QStringLiteral("C:\\Users\\demo\\项目\\pic\\logo.png");
  TPageViewItem* view = page.PageView->CurrentView;
  int z = -1;
  for (TMediaObject* m : {page.MediaObject_WhiteBoard.get(), static_cast<TMediaObject*>(&text),
                          static_cast<TMediaObject*>(&pic)}) {
    TPageViewMediaItem& item = view->PageViewMediaList.Add();
    item.MediaObject = m;
    item.ZIndex = z++;
    item.Width = m == page.MediaObject_WhiteBoard.get() ? 576 : 300;
    item.Height = m == page.MediaObject_WhiteBoard.get() ? 480 : 28;
  }
  page.Note = QStringLiteral("第一页");
  p.Pages->AddPage(true);
  p.Pages->AddView(p.Pages->CurrentDesignedPage, true, nullptr);
  p.Pages->SetMainBackgroundMusic(p.Pages->CurrentDesignedPage);
}

const TRecipe csRecipes[] = {
    {"blank.cyp", "/home/demo/项目/blank.cyp", "1.3", [](TProjectFixture&) {}, -1, true},
    {"sample.cyp", "C:\\Users\\demo\\项目\\sample.cyp", "1.3", sample, -1, true},
    {"version-1.0.cyp", "C:\\old\\v10.cyp", "1.0.0.0", sample, -1, true},
    {"version-1.4.cyp", "/home/demo/v14.cyp", "1.4", sample, -1, false},
    {"truncated.cyp", "/home/demo/t.cyp", "1.3", sample, 700, false},
};

QByteArray make(const TRecipe& r) {
  TProjectFixture p(TKinds::Real);
  p.Settings->ProjectFileVer = QString::fromLatin1(r.version);
  // The fixtures were made when a new panel was 576×480.
  p.Settings->DesignPanelHeight = 480;
  r.fill(p);
  p.Projects->SetSaveProject(QString::fromUtf8(r.storedAs));
  const QByteArray data = p.Projects->SaveProject.WriteProjectData();
  return r.truncateTo < 0 ? data : data.left(r.truncateTo);
}

TEST(Fixtures, CommittedFixturesAreWhatTheirRecipesMakeAndLoadAsExpected) {
  const QString dir = QStringLiteral(CADMYRA_FIXTURES_DIR);
  const bool regenerate = qEnvironmentVariableIsSet("CADMYRA_REGENERATE_FIXTURES");
  for (const TRecipe& r : csRecipes) {
    const QString file = dir + '/' + r.file;
    const QByteArray made = make(r);
    if (regenerate) {
      QDir().mkpath(dir);
      ASSERT_TRUE(WriteBytes(file, made)) << r.file;
    }
    EXPECT_EQ(ReadBytes(file).toHex(), made.toHex())
        << r.file << " differs from its recipe; regenerate the fixtures";
    TProjectFixture reader(TKinds::Real);
    const TLoadResult result = reader.Load(file);
    EXPECT_EQ(result.IsComplete(), r.loadsCompletely) << r.file;
    EXPECT_TRUE(result.Warnings.isEmpty()) << r.file << result.Warnings.join('\n').toStdString();
  }
}

// The sample was made on Windows: opened here, its picture is looked for
// beside the project.
TEST(Fixtures, ProjectMadeOnWindowsLooksForItsFilesBesideIt) {
  TProjectFixture p(TKinds::Real);
  const QString file = QStringLiteral(CADMYRA_FIXTURES_DIR) + "/sample.cyp";
  ASSERT_TRUE(p.Load(file).IsComplete());
  auto& pic = static_cast<TMediaObject_PIC&>(
      *p.Pages->ScenePageList().Item(0).FDesignedObjectList->Item(1).MediaObject);
  EXPECT_EQ(pic.PICPath, QFileInfo(file).absolutePath() + "/pic/logo.png");
  EXPECT_EQ(p.Pages->MainMusicPageIndex(), 1);
}

}  // namespace
