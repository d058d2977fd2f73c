#include "DesignPanelFixture.h"

#include <QLineEdit>

#include "business/project/uMyVideoTemplate.h"
#include "business/project/uProjectManager.h"
#include "business/uOperation.h"
#include "common/uSystem.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "entity/programme/uDesignedObjectManager.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/uEntity.h"
#include "layoutbinding/uApplicationEvents.h"
#include "layoutbinding/uCadmyraApplication.h"
#include "layoutbinding/uILayOutConDLL.h"
#include "views/ideedit/uDesignOperation.h"
#include "views/params/uPubConList.h"
#include "views/startup/uWindowSystemBuild.h"

namespace {

// The cast yields null unless the running application object is a TCadmyraApplication, which the
// design-panel test main creates.
TCadmyraApplication* App() {
  return qobject_cast<TCadmyraApplication*>(qApp);
}

}  // namespace

TDesignWindow::TDesignWindow() {
  resize(900, 700);
  pnlDesign = new QWidget(this);
  pnlDesign->setObjectName(QStringLiteral("pnlDesign"));
  pnlDesign->setGeometry(0, 0, 640, 480);
  dlgOpenPicture = new QFileDialog(this);
  dlgOpenPicture->setOption(QFileDialog::DontUseNativeDialog);
  // Both components are children of the window, and both are registered so that the application
  // object delivers its events to them.
  ApplicationEvents1 = new TApplicationEvents(this);
  apeIDEMessage = new TApplicationEvents(this);
  App()->AddApplicationEvents(ApplicationEvents1);
  App()->AddApplicationEvents(apeIDEMessage);
}

// Unregisters both components before Qt deletes them as children, so the application object keeps
// no pointers to destroyed components.
TDesignWindow::~TDesignWindow() {
  App()->RemoveApplicationEvents(ApplicationEvents1);
  App()->RemoveApplicationEvents(apeIDEMessage);
}

// Hands the window's controls to the shared control list that the program's objects read them
// from.
void TDesignWindow::FillPubConList(TPubConList& list) {
  list.SetMainForm(this);
  list.SetpnlDesign(pnlDesign);
  list.SetdlgOpenPicture(dlgOpenPicture);
  list.SetApplicationEvents(ApplicationEvents1);
  list.SetIDEMessage(apeIDEMessage);
}

DesignPanelFixture::DesignPanelFixture() {
  // The window is shown and active before Build so the tree is built on a live, focused window;
  // the wait is a non-fatal check.
  Window.show();
  QApplication::setActiveWindow(&Window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
  System = std::make_unique<TSystem>();
  Sys = System.get();
  TWindowSystemBuild::Build(*Sys, Window);
}

DesignPanelFixture::~DesignPanelFixture() {
  System.reset();
}

TScenePageManager& DesignPanelFixture::Pages() {
  return *Sys->FEntityObject->ScenePageManager();
}

TDesignedObjectManager& DesignPanelFixture::Designed() {
  return *Sys->FEntityObject->DesignedObjectManager();
}

TDesignOperation& DesignPanelFixture::Operation() {
  return *Sys->FDesignObject;
}

ILayOutConDLL& DesignPanelFixture::Dll() {
  return *Sys->FDesignObject->_ILayOutConDLL;
}

TProjectManager& DesignPanelFixture::Projects() {
  return *Sys->FOperationObject->ProjectManager;
}

// Write returns an error text, empty on success; the load runs under a dialog watcher so that any
// message box it raises is counted and its title reported.
void DesignPanelFixture::LoadTemplate() {
  const QString folder = Home.file(QStringLiteral("项目/我的视频"));
  ASSERT_EQ(TMyVideoTemplate::Write(folder), QString());
  // The load may tell the user about what it found; nothing is expected.
  TModalDialogWatcher dialogs;
  ASSERT_TRUE(Projects().Load(folder + QStringLiteral("/我的视频.cyp")));
  ASSERT_TRUE(Projects().LastLoadResult.IsComplete());
  EXPECT_EQ(dialogs.Count(), 0) << dialogs.Titles().join(',').toStdString();
}

// Linear search that returns the first page with that name, or null when no page has it.
TScenePage* DesignPanelFixture::PageNamed(const QString& name) {
  TScenePageList& pages = Pages().ScenePageList();
  for (int i = 0; i < pages.Count(); ++i)
    if (pages.Item(i).PageName == name) return &pages.Item(i);
  return nullptr;
}

// Items whose media is not a picture, or is null, fail the dynamic_cast and are left out.
std::vector<TMediaObject_PIC*> DesignPanelFixture::Pictures(TScenePage& page) {
  std::vector<TMediaObject_PIC*> pictures;
  TDesignedObjectList& list = *page.FDesignedObjectList;
  for (int i = 0; i < list.Count(); ++i)
    if (auto* pic = dynamic_cast<TMediaObject_PIC*>(list.Item(i).MediaObject.get()))
      pictures.push_back(pic);
  return pictures;
}

void DesignPanelFixture::SelectPage(TScenePage& page) {
  Pages().SetPage(page.Index());
  // Falls back to the page's first view when none is current; with no view at all the assertion
  // ends only this helper, not the test.
  TPageViewItem* view = page.PageView->CurrentView;
  if (!view && page.PageView->FPageViewList.Count() > 0)
    view = &page.PageView->FPageViewList.Item(0);
  ASSERT_NE(view, nullptr);
  page.PageView->ShowView(view);
}

std::vector<TDesignedMedia*> DesignPanelFixture::Selected() {
  std::vector<TDesignedMedia*> selected;
  for (tessel::TDesignedMediaRef ref : Dll().GetActiveDesignedMediaList())
    selected.push_back(static_cast<TDesignedMedia*>(ref));
  return selected;
}

// The callback is run for modal widgets; anything that is not a QFileDialog is ignored, and with
// an empty file the callback leaves the dialog as it is.
std::unique_ptr<TModalDialogWatcher> DesignPanelFixture::AnswerPictureDialog(const QString& file) {
  return std::make_unique<TModalDialogWatcher>([file](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (!dialog || file.isEmpty()) return;
    // Typed into the name field, as the user does. selectFile() leaves the
    // field alone whenever it already has the focus, which depends on when
    // the window system activated the dialog.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(file);
    // As the user's "Open": the dialog checks the name it was given.
    QMetaObject::invokeMethod(dialog, "accept");
  });
}

// pos is in and out: on return it is in the returned widget's coordinates, or unchanged when no
// child lies there.
QWidget* DesignPanelFixture::WidgetAt(QWidget* w, QPoint& pos) {
  // The window system hands a press to the deepest widget under the pointer.
  QWidget* child = w->childAt(pos);
  if (!child) return w;
  pos = child->mapFrom(w, pos);
  return child;
}

void DesignPanelFixture::Click(QWidget* w, QPoint pos) {
  QWidget* target = WidgetAt(w, pos);
  QTest::mouseClick(target, Qt::LeftButton, {}, pos);
}

// Every event goes to the widget found at the start; e.g. from (50,50) by (30,20) the pointer
// moves to (65,60), then (80,70), and is released there.
void DesignPanelFixture::Drag(QWidget* w, QPoint from, QPoint by) {
  QWidget* target = WidgetAt(w, from);
  QTest::mousePress(target, Qt::LeftButton, {}, from);
  // In steps, as a hand moves: the library follows the pointer.
  QTest::mouseMove(target, from + by / 2);
  QTest::mouseMove(target, from + by);
  QTest::mouseRelease(target, Qt::LeftButton, {}, from + by);
}
