/*
 * Checks the design panel against the real object tree and layout library: each page owns a
 * container that fills the panel, only the current page's container shows, and only its media are
 * bound to the library. The tests drive it through page selection, clicks, drags, media creation
 * through the picture dialog, a new project, adding and deleting pages and reloading the shown
 * page. ExpectPagesOnTheirContainers holds the shared invariant and is checked again after every
 * change of page; the other checks read the model, the controls and the library's selection side
 * by side.
 */
#include <QImage>
#include <QPointer>

#include "DesignPanelFixture.h"
#include "business/project/uProjectManager.h"
#include "business/uOperation.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/designed/uMediaData.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "entity/programme/uDesignedObjectManager.h"
#include "entity/programme/uScenePageManager.h"
#include "layoutbinding/uILayOutConDLL.h"
#include "views/designpanel/uPageContainer.h"
#include "views/ideedit/uDesignOperation.h"

namespace {

// Null when the media or its designed media is missing, so callers can treat kinds without a
// control alike.
QWidget* ConOf(TMediaObject* media) {
  return media && media->DesignedMedia ? media->DesignedMedia->BindCon() : nullptr;
}

// Direct children only, so the widgets inside a page's container are not counted as containers.
QList<TPageContainer*> Containers(QWidget* panel) {
  return panel->findChildren<TPageContainer*>(QString(), Qt::FindDirectChildrenOnly);
}

// Every page's media sit on that page's own container, which fills the
// design panel; only the current page's container shows and only its media
// are bound to the library.
void ExpectPagesOnTheirContainers(TScenePageManager& pages, QWidget* panel) {
  TScenePageList& list = pages.ScenePageList();
  // One container per page, so a container left behind by a deleted or replaced page makes the
  // counts differ.
  ASSERT_EQ(Containers(panel).size(), list.Count()) << "no container of a page that went remains";
  for (int i = 0; i < list.Count(); ++i) {
    TScenePage& page = list.Item(i);
    SCOPED_TRACE(page.PageName.toStdString());
    ASSERT_NE(page.PageContainer(), nullptr);
    EXPECT_EQ(page.PageContainer()->parentWidget(), panel);
    EXPECT_EQ(page.PageContainer()->geometry(), panel->rect());
    // Current is decided by identity with the manager's current page, not by name.
    const bool current = &page == pages.CurrentDesignedPage;
    EXPECT_EQ(page.PageContainer()->isVisibleTo(panel), current);
    TDesignedObjectList& media = *page.FDesignedObjectList;
    for (int m = 0; m < media.Count(); ++m) {
      TMediaObject* object = media.Item(m).MediaObject.get();
      QWidget* con = ConOf(object);
      if (!con) continue;  // a kind that shows nothing on the panel
      EXPECT_EQ(con->parentWidget(), page.PageContainer());
      // A control is bound when LaidOutCon is set; it must be set exactly on the current page and
      // null on every other.
      EXPECT_EQ(object->DesignedMedia->LaidOutCon != nullptr, current)
          << "only the current page's controls are bound";
    }
  }
}

// Writes a 64 by 48 PNG of one colour; the path is returned even when the save fails, since the
// check does not stop the test.
QString WritePicture(const QString& path, QColor colour) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(colour);
  EXPECT_TRUE(image.save(path, "PNG"));
  return path;
}

}  // namespace

// A blank programme has one page; resizing the panel to 500 by 320 must give the container the
// rectangle (0,0,500,320).
TEST_F(DesignPanelFixture, TheBlankProgrammesPageFillsTheDesignPanelAndFollowsItsSize) {
  ASSERT_EQ(Pages().ScenePageList().Count(), 1);
  ExpectPagesOnTheirContainers(Pages(), Window.pnlDesign);
  QWidget* container = Pages().CurrentDesignedPage->PageContainer();
  auto* frame = qobject_cast<QFrame*>(container);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->frameShape(), QFrame::NoFrame);
  Window.pnlDesign->resize(500, 320);
  EXPECT_EQ(container->geometry(), QRect(0, 0, 500, 320));
}

TEST_F(DesignPanelFixture, TheTemplatePutsEachPagesMediaOnItsOwnContainer) {
  LoadTemplate();
  // The template writes three pages, looked up below by name.
  ASSERT_EQ(Pages().ScenePageList().Count(), 3);
  ExpectPagesOnTheirContainers(Pages(), Window.pnlDesign);
  int pictures = 0;
  for (const char* name : {"片头", "四季", "片尾"}) {
    TScenePage* page = PageNamed(QString::fromUtf8(name));
    ASSERT_NE(page, nullptr) << name;
    pictures += static_cast<int>(Pictures(*page).size());
  }
  // Four is the total number of pictures over the three named pages.
  EXPECT_EQ(pictures, 4) << "every picture of the template has its control";
}

TEST_F(DesignPanelFixture, SwitchingPagesMovesTheLibraryToTheNewPage) {
  LoadTemplate();
  TScenePage* title = PageNamed(QStringLiteral("片头"));
  TScenePage* seasons = PageNamed(QStringLiteral("四季"));
  ASSERT_TRUE(title && seasons);
  SelectPage(*title);
  // at(0) throws std::out_of_range if the page has no picture, which fails the test.
  TMediaObject_PIC* logo = Pictures(*title).at(0);
  Click(ConOf(logo), QPoint(20, 20));
  // A click at (20,20) inside the logo's control must make it the only selected media.
  ASSERT_EQ(Selected(), std::vector<TDesignedMedia*>{logo->DesignedMedia.get()});

  SelectPage(*seasons);
  ExpectPagesOnTheirContainers(Pages(), Window.pnlDesign);
  EXPECT_TRUE(Selected().empty()) << "the old page's selection went with it";
  // Leaving the page unbinds its media as well as dropping the selection.
  EXPECT_EQ(logo->DesignedMedia->LaidOutCon, nullptr);

  // A click on a media of the new page selects it ...
  TMediaObject_PIC* autumn = Pictures(*seasons).at(1);
  Click(ConOf(autumn), QPoint(20, 20));
  EXPECT_EQ(Selected(), std::vector<TDesignedMedia*>{autumn->DesignedMedia.get()});
  EXPECT_EQ(Designed().CurrentMediaObject, autumn);
  // ... and one on its empty part makes its whiteboard current: the library
  // watches the new page's container.
  Click(seasons->PageContainer(), QPoint(5, 5));
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(Designed().CurrentMediaObject, seasons->MediaObject_WhiteBoard.get());

  // Back on the first page its media are bound again.
  SelectPage(*title);
  ExpectPagesOnTheirContainers(Pages(), Window.pnlDesign);
  Click(ConOf(logo), QPoint(20, 20));
  // The logo's control was unbound while the other page showed; selecting it again proves the
  // library rebound it.
  EXPECT_EQ(Designed().CurrentMediaObject, logo);
}

TEST_F(DesignPanelFixture, DraggingAPictureMovesItsModelByExactlyTheDistance) {
  LoadTemplate();
  TScenePage* seasons = PageNamed(QStringLiteral("四季"));
  ASSERT_NE(seasons, nullptr);
  SelectPage(*seasons);
  TMediaObject_PIC* spring = Pictures(*seasons).at(0);
  TMediaObject_PIC* autumn = Pictures(*seasons).at(1);
  // The model's rectangle before the drag; the control must already match it, or the comparison
  // after the drag would mean nothing.
  const QRect before(spring->Left, spring->Top, spring->Width, spring->Height);
  const QPoint autumnBefore(autumn->Left, autumn->Top);
  ASSERT_EQ(ConOf(spring)->geometry(), before);

  // Pressing at (50,50) and moving by (30,20) must move both model and control by exactly that: a
  // rectangle at (L,T) ends at (L+30,T+20).
  Drag(ConOf(spring), QPoint(50, 50), QPoint(30, 20));

  EXPECT_EQ(QRect(spring->Left, spring->Top, spring->Width, spring->Height),
            before.translated(30, 20));
  EXPECT_EQ(ConOf(spring)->geometry(), before.translated(30, 20));
  EXPECT_EQ(QPoint(autumn->Left, autumn->Top), autumnBefore) << "only the dragged media moves";
  EXPECT_EQ(Designed().CurrentMediaObject, spring);
  // The property panel reads the bag: it carries the new place.
  TMediaDataItem* left = spring->MediaData->FindItem(QStringLiteral("左坐标"));
  TMediaDataItem* top = spring->MediaData->FindItem(QStringLiteral("顶坐标"));
  ASSERT_TRUE(left && top);
  // The bag keeps values as text, so the expected value is the new coordinate written as a number
  // string.
  EXPECT_EQ(left->PropertyVal.toString(), QString::number(before.left() + 30));
  EXPECT_EQ(top->PropertyVal.toString(), QString::number(before.top() + 20));
}

TEST_F(DesignPanelFixture, APictureFromTheMediaButtonIsBoundSelectedAndInTheView) {
  const QString file = WritePicture(Home.file(QStringLiteral("红.png")), Qt::red);
  TScenePage& page = *Pages().CurrentDesignedPage;
  TDesignedObject* item = nullptr;
  {
    auto dialog = AnswerPictureDialog(file);
    // The second argument is passed as 0; the call opens the picture dialog, which the watcher
    // answers with the file.
    item = Operation().CreateMedia(QStringLiteral("TMediaObject_PIC"), 0);
    EXPECT_EQ(dialog->Count(), 1) << "the picture dialog was asked";
  }
  ASSERT_NE(item, nullptr);
  auto* picture = dynamic_cast<TMediaObject_PIC*>(item->MediaObject.get());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->PICPath, file);
  ASSERT_EQ(page.FDesignedObjectList->Count(), 1);
  ASSERT_NE(ConOf(picture), nullptr);
  EXPECT_EQ(ConOf(picture)->parentWidget(), page.PageContainer());
  EXPECT_TRUE(ConOf(picture)->isVisibleTo(Window.pnlDesign));
  EXPECT_NE(picture->DesignedMedia->LaidOutCon, nullptr);
  EXPECT_EQ(Selected(), std::vector<TDesignedMedia*>{picture->DesignedMedia.get()});
  EXPECT_EQ(Designed().CurrentMediaObject, picture);
  // The view on show records it, so that leaving the view and coming back
  // keeps it.
  TPageViewItem* view = page.PageView->CurrentView;
  ASSERT_NE(view, nullptr);
  bool inView = false;
  for (TPageViewMediaItem* m : view->PageViewMediaList.OrderMediaList)
    inView = inView || m->MediaObject == picture;
  EXPECT_TRUE(inView);
  // Adding a picture marks the project as having unsaved changes.
  EXPECT_TRUE(Projects().IsNeedSavingProject());

  // The new picture is the library's to move like any other.
  const QPoint at(picture->Left, picture->Top);
  Drag(ConOf(picture), QPoint(30, 30), QPoint(12, 8));
  EXPECT_EQ(QPoint(picture->Left, picture->Top), at + QPoint(12, 8));
}

TEST_F(DesignPanelFixture, ACancelledPictureDialogCreatesNothing) {
  TScenePage& page = *Pages().CurrentDesignedPage;
  // Counts the container's children first so that any control created and left behind shows up as
  // a difference.
  const int children = static_cast<int>(page.PageContainer()->children().size());
  // An empty file makes the watcher's callback leave the dialog unanswered, so the creation is
  // expected to fail.
  auto dialog = AnswerPictureDialog(QString());
  EXPECT_EQ(Operation().CreateMedia(QStringLiteral("TMediaObject_PIC"), 0), nullptr);
  EXPECT_EQ(dialog->Count(), 1);
  EXPECT_EQ(page.FDesignedObjectList->Count(), 0);
  EXPECT_EQ(static_cast<int>(page.PageContainer()->children().size()), children)
      << "no control was left on the page";
  EXPECT_TRUE(Selected().empty());
  // With nothing selected, the page's whiteboard stays the current media object.
  EXPECT_EQ(Designed().CurrentMediaObject, page.MediaObject_WhiteBoard.get());
  EXPECT_FALSE(Projects().IsNeedSavingProject());
}

TEST_F(DesignPanelFixture, AKindWithoutADesignedFaceIsNotCreated) {
  // A class nobody registered.
  for (const char* name : {"TMediaObject_Nothing"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Operation().CreateMedia(QString::fromLatin1(name), 0), nullptr);
    EXPECT_EQ(Pages().CurrentDesignedPage->FDesignedObjectList->Count(), 0);
  }
}

TEST_F(DesignPanelFixture, ANewProjectLeavesNoBoundControls) {
  LoadTemplate();
  TScenePage* seasons = PageNamed(QStringLiteral("四季"));
  ASSERT_NE(seasons, nullptr);
  SelectPage(*seasons);
  // QPointer becomes null once the control is deleted, which is what the check after New relies
  // on.
  QPointer<QWidget> spring = ConOf(Pictures(*seasons).at(0));
  Click(spring, QPoint(20, 20));
  ASSERT_EQ(Selected().size(), 1u);

  Projects().New();

  EXPECT_TRUE(spring.isNull()) << "the old programme's controls are gone";
  ASSERT_EQ(Pages().ScenePageList().Count(), 1);
  ExpectPagesOnTheirContainers(Pages(), Window.pnlDesign);
  EXPECT_TRUE(Selected().empty());
  // Select-all runs in the library; an empty result after it shows the library holds no control of
  // the old programme.
  Dll().ShortCutKey_Ctrl_A();
  EXPECT_TRUE(Selected().empty()) << "select-all finds no control of the old programme";
  // The library works on the new page: its empty part selects its whiteboard.
  TScenePage& page = *Pages().CurrentDesignedPage;
  Click(page.PageContainer(), QPoint(5, 5));
  EXPECT_EQ(Designed().CurrentMediaObject, page.MediaObject_WhiteBoard.get());
}

TEST_F(DesignPanelFixture, AddingAndDeletingPagesKeepsOnlyTheCurrentPageOnThePanel) {
  LoadTemplate();
  TScenePage* seasons = PageNamed(QStringLiteral("四季"));
  ASSERT_NE(seasons, nullptr);
  SelectPage(*seasons);

  // AddPage(true) is expected to make the added page current, which the next assertion checks.
  Pages().AddPage(true);
  TScenePage& added = *Pages().CurrentDesignedPage;
  ASSERT_NE(&added, seasons);
  ExpectPagesOnTheirContainers(Pages(), Window.pnlDesign);
  Click(added.PageContainer(), QPoint(5, 5));
  EXPECT_EQ(Designed().CurrentMediaObject, added.MediaObject_WhiteBoard.get())
      << "the library watches the new page";

  // Deleting the current page shows a neighbour with its media bound.
  SelectPage(*seasons);
  // Holds the container weakly so that its deletion with the page can be seen.
  QPointer<QWidget> gone = seasons->PageContainer();
  Pages().DeletePage(seasons->Index());
  EXPECT_TRUE(gone.isNull());
  // Three is the template's three pages plus the added one, less the deleted one.
  ASSERT_EQ(Pages().ScenePageList().Count(), 3);
  ExpectPagesOnTheirContainers(Pages(), Window.pnlDesign);
  // The page before it (the template's first) takes its place.
  TScenePage& neighbour = *Pages().CurrentDesignedPage;
  // The deleted page's predecessor in the template, not the added page, becomes current.
  ASSERT_EQ(&neighbour, PageNamed(QStringLiteral("片头")));
  TMediaObject_PIC* logo = Pictures(neighbour).at(0);
  Click(ConOf(logo), QPoint(20, 20));
  EXPECT_EQ(Designed().CurrentMediaObject, logo);
}

TEST_F(DesignPanelFixture, LoadingThePageThatIsShownAgainStillShowsItsView) {
  // The page tree loads the page and shows its view again after a project
  // load; loading hides every control first, so the view must be applied
  // although it is the one shown already.
  LoadTemplate();
  TScenePage* seasons = PageNamed(QStringLiteral("四季"));
  ASSERT_NE(seasons, nullptr);
  SelectPage(*seasons);
  // Loads the page again while it is shown, then applies the same view again, as the page tree
  // does after a project load.
  seasons->LoadPage();
  seasons->PageView->ShowView(seasons->PageView->CurrentView);
  for (TMediaObject_PIC* picture : Pictures(*seasons)) {
    EXPECT_TRUE(ConOf(picture)->isVisibleTo(Window.pnlDesign));
    EXPECT_TRUE(picture->DesignedMedia->Visible());
  }
  // The manager must record the reapplied view as the one showing.
  EXPECT_EQ(Pages().CurrentShowingView, seasons->PageView->CurrentView);
}
