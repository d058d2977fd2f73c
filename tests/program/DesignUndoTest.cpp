#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "ModalDialogs.h"
#include "TestHome.h"
#include "business/project/uMyVideoTemplate.h"
#include "business/project/uProjectManager.h"
#include "business/uOperation.h"
#include "common/uSystem.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/designed/uFramedMediaObject.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "entity/media/text/uMediaObject_Text.h"
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"
#include "entity/programme/uDesignedObjectManager.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/programme/views/uPageView.h"
#include "entity/programme/views/uPageViewItem.h"
#include "entity/uEntity.h"
#include "forms/uMainFormLinks.h"
#include "forms/uMainfrm.h"
#include "layoutbinding/uApplicationEvents.h"
#include "layoutbinding/uCadmyraApplication.h"
#include "layoutbinding/uILayOutConDLL.h"
#include "views/browse/uPageBrowseManagement.h"
#include "views/browse/uPageBrowsePopupMenu.h"
#include "views/ideedit/uDesignOperation.h"
#include "views/ideedit/uEditMedia.h"
#include "views/ideedit/undo/uDesignUndo.h"
#include "views/property/uPropertyGrid.h"
#include "views/property/uPropertyGridRow.h"
#include "views/startup/uWindowSystemBuild.h"

namespace {

// Undo and redo of design edits, driven as the user drives them: media
// buttons, drags on the design panel, the tree's pop-up menu, the property
// rows, and Ctrl+Z / Ctrl+Y on the main window.
class DesignUndo : public ::testing::Test {
 protected:
  void Start(const QStringList& arguments = {}) {
    Form = std::make_unique<TMainForm>();
    MainForm = Form.get();
    auto* app = static_cast<TCadmyraApplication*>(QCoreApplication::instance());
    app->AddApplicationEvents(TApplicationEvents::Of(Form->ApplicationEvents1));
    app->AddApplicationEvents(TApplicationEvents::Of(Form->apeIDEMessage));
    System = std::make_unique<TSystem>();
    Sys = System.get();
    TWindowSystemBuild::Build(*Sys, *Form, arguments,
                              [this] { Links = std::make_unique<TMainFormLinks>(*Form); });
    Form->show();
    // A delete is refused while the window is not the active one.
    QApplication::setActiveWindow(Form.get());
    QCoreApplication::processEvents();
  }
  void Stop() {
    Links.reset();
    System.reset();
    Form.reset();
  }
  ~DesignUndo() override { Stop(); }

  QString WriteTemplate() {
    const QString folder = Home.file(QStringLiteral("项目/我的视频"));
    EXPECT_EQ(TMyVideoTemplate::Write(folder), QString());
    return folder + QStringLiteral("/我的视频.cyp");
  }
  TScenePageManager& Pages() { return *Sys->FEntityObject->ScenePageManager(); }
  TScenePage& Page() { return *Pages().CurrentDesignedPage; }
  TDesignUndo& Undo() { return *Sys->FDesignObject->EditMedia->Undo; }
  TPageBrowseManagement& Browse() { return *Links->PageBrowse(); }
  // The page's media by list position, looked up anew each time: undoing a
  // delete builds a media again.
  TFramedMediaObject* MediaAt(int Index) {
    TDesignedObject* item = Page().FDesignedObjectList->Find(Index);
    return item ? dynamic_cast<TFramedMediaObject*>(item->MediaObject.get()) : nullptr;
  }
  static QPoint At(const TFramedMediaObject* m) { return {m->Left, m->Top}; }
  static QWidget* ConOf(const TMediaObject* m) {
    return m && m->DesignedMedia ? m->DesignedMedia->BindCon() : nullptr;
  }

  // "文字" with the text typed into its window.
  TFramedMediaObject* AddText(const QString& Text) {
    TModalDialogWatcher dialogs([Text](QWidget* dialog) {
      if (auto* edit = dialog->findChild<QPlainTextEdit*>(QStringLiteral("edtText"))) {
        edit->setPlainText(Text);
        ClickButton(dialog, QStringLiteral("确定"));
      }
    });
    return clickMediaButton("TMediaObject_Text");
  }
  // "图片" with a picture of that colour chosen in the file window.
  TFramedMediaObject* AddPicture(const QString& Name, QColor Colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Colour);
    const QString file = Home.file(Name);
    EXPECT_TRUE(image.save(file));
    TModalDialogWatcher dialogs([file](QWidget* w) {
      auto* name = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (!name) return;
      name->setText(file);
      QMetaObject::invokeMethod(w, "accept");
    });
    return clickMediaButton("TMediaObject_PIC");
  }

  // Pressed on the control, moved in two steps and released, as a hand does.
  static void Drag(QWidget* Con, QPoint By) {
    QPoint from(12, 12);
    QWidget* target = Con;
    if (QWidget* child = Con->childAt(from)) {
      from = child->mapFrom(Con, from);
      target = child;
    }
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    QTest::mouseMove(target, from + By / 2);
    QTest::mouseMove(target, from + By);
    QTest::mouseRelease(target, Qt::LeftButton, {}, from + By);
  }
  static void Click(QWidget* Con) {
    QPoint at(12, 12);
    QWidget* target = Con;
    if (QWidget* child = Con->childAt(at)) {
      at = child->mapFrom(Con, at);
      target = child;
    }
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
  }

  // Ctrl+Z and Ctrl+Y on the main window.
  void PressUndo() {
    QTest::keyClick(Form.get(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
  }
  void PressRedo() {
    QTest::keyClick(Form.get(), Qt::Key_Y, Qt::ControlModifier);
    QApplication::processEvents();
  }
  QAction* UndoAction() const { return Form->Action(QStringLiteral("撤销")); }
  QAction* RedoAction() const { return Form->Action(QStringLiteral("重做")); }

  // The tree's node of that page (or of that view of it), selected as a
  // right click selects it.
  QTreeWidgetItem* SelectNode(const QString& PageName, const QString& ViewName = {}) {
    QTreeWidget* tree = Form->tvPageBrowse;
    for (int t = 0; t < tree->topLevelItemCount(); ++t) {
      QTreeWidgetItem* top = tree->topLevelItem(t);
      if (top->text(0) != PageName) continue;
      QTreeWidgetItem* node = top;
      for (int c = 0; c < top->childCount() && !ViewName.isEmpty(); ++c)
        if (top->child(c)->text(0) == ViewName) node = top->child(c);
      tree->setCurrentItem(node);
      QApplication::processEvents();
      QApplication::processEvents();
      return node;
    }
    return nullptr;
  }
  QStringList PageNames() {
    QStringList names;
    for (int i = 0; i < Pages().ScenePageList().Count(); ++i)
      names << Pages().ScenePageList().Item(i).PageName;
    return names;
  }
  QStringList TreePages() const {
    QStringList names;
    for (int i = 0; i < Form->tvPageBrowse->topLevelItemCount(); ++i)
      names << Form->tvPageBrowse->topLevelItem(i)->text(0);
    names.sort();
    return names;
  }
  // "删除" of the tree's menu on the selected node; a page asks first and
  // gets Answer.
  QStringList DeleteSelectedNode(const QString& Answer) {
    QStringList asked;
    TModalDialogWatcher watcher([&](QWidget* dialog) {
      if (auto* hint = dialog->findChild<QLabel*>(QStringLiteral("lblHint"))) asked << hint->text();
      ClickButton(dialog, Answer);
    });
    Browse().PopupMenu()->mniDelete->trigger();
    QApplication::processEvents();
    QApplication::processEvents();
    QApplication::setActiveWindow(Form.get());
    return asked;
  }

  TTestHome Home;
  std::unique_ptr<TMainForm> Form;
  std::unique_ptr<TSystem> System;
  std::unique_ptr<TMainFormLinks> Links;

 private:
  TFramedMediaObject* clickMediaButton(const char* Kind) {
    const int before = Page().FDesignedObjectList->Count();
    auto* button = Form->findChild<QWidget*>(QLatin1String(Kind));
    EXPECT_NE(button, nullptr);
    if (!button) return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    // The offscreen platform leaves the closed dialog the active window,
    // where a window system activates the main window again.
    QApplication::setActiveWindow(Form.get());
    EXPECT_EQ(Page().FDesignedObjectList->Count(), before + 1) << Kind;
    return MediaAt(before);
  }
};

// The trial: a page with a text and a picture, both moved; two
// undos put them back one at a time, redo moves them again, and what is
// saved after the undos is what opens again.
TEST_F(DesignUndo, TwoDragsAreUndoneOneAtATimeRedoneAndSavedAsUndone) {
  Start();
  EXPECT_FALSE(UndoAction()->isEnabled()) << "nothing done yet";
  ASSERT_NE(AddText(QStringLiteral("你好")), nullptr);
  ASSERT_NE(AddPicture(QStringLiteral("红.png"), Qt::red), nullptr);
  EXPECT_TRUE(UndoAction()->isEnabled());
  EXPECT_FALSE(RedoAction()->isEnabled());
  const QPoint text0 = At(MediaAt(0)), picture0 = At(MediaAt(1));

  Drag(ConOf(MediaAt(0)), QPoint(40, 30));
  Drag(ConOf(MediaAt(1)), QPoint(-20, 50));
  const QPoint text1 = text0 + QPoint(40, 30), picture1 = picture0 + QPoint(-20, 50);
  ASSERT_EQ(At(MediaAt(0)), text1);
  ASSERT_EQ(At(MediaAt(1)), picture1);
  EXPECT_EQ(UndoAction()->statusTip(), QStringLiteral("撤销 移动或缩放"));

  // Each row: after the key, where the text and the picture are.
  const struct {
    bool IsUndo;
    QPoint Text, Picture;
  } steps[] = {
      {true, text1, picture0},   // the picture's drag, the last one, goes first
      {true, text0, picture0},   // then the text's
      {false, text1, picture0},  // redo the text's drag
      {false, text1, picture1},  // and the picture's
      {true, text1, picture0},  {true, text0, picture0},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    if (steps[i].IsUndo)
      PressUndo();
    else
      PressRedo();
    ASSERT_EQ(Page().FDesignedObjectList->Count(), 2);
    EXPECT_EQ(At(MediaAt(0)), steps[i].Text);
    EXPECT_EQ(At(MediaAt(1)), steps[i].Picture);
    // The controls on the panel follow.
    EXPECT_EQ(ConOf(MediaAt(0))->pos(), steps[i].Text);
    EXPECT_EQ(ConOf(MediaAt(1))->pos(), steps[i].Picture);
  }
  EXPECT_TRUE(RedoAction()->isEnabled());

  const QString project = Home.file(QStringLiteral("撤销.cyp"));
  Sys->OperationObject()->ProjectManager->SetSaveProject(project);
  Form->Action(QStringLiteral("保存"))->trigger();
  Stop();
  Start({project});
  ASSERT_EQ(Page().FDesignedObjectList->Count(), 2) << "nothing lost";
  auto* text = dynamic_cast<TMediaObject_Text*>(MediaAt(0));
  auto* picture = dynamic_cast<TMediaObject_PIC*>(MediaAt(1));
  ASSERT_NE(text, nullptr);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(text->Text, QStringLiteral("你好"));
  EXPECT_TRUE(picture->PICPath.endsWith(QStringLiteral("红.png")));
  EXPECT_EQ(At(text), text0);
  EXPECT_EQ(At(picture), picture0);
  EXPECT_TRUE(ConOf(text)->isVisible());
  EXPECT_TRUE(ConOf(picture)->isVisible());
  EXPECT_FALSE(UndoAction()->isEnabled()) << "a project opened has no history";
}

// "删除" on the selection: undo builds the media again where they were, with
// their data, in the view shown and bound for editing; one step for a
// multi-selection.
TEST_F(DesignUndo, DeletedMediaComeBackWithTheirData) {
  const struct {
    const char* Name;
    bool All;  // "全选" first, else a click on the text
  } rows[] = {{"the text", false}, {"everything", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Start();
    ASSERT_NE(AddText(QStringLiteral("留下")), nullptr);
    ASSERT_NE(AddPicture(QStringLiteral("蓝.png"), Qt::blue), nullptr);
    Drag(ConOf(MediaAt(0)), QPoint(25, 15));
    const QPoint text0 = At(MediaAt(0)), picture0 = At(MediaAt(1));
    const QSize textSize(MediaAt(0)->Width, MediaAt(0)->Height);

    if (row.All)
      Form->Action(QStringLiteral("全选"))->trigger();
    else
      Click(ConOf(MediaAt(0)));
    Form->Action(QStringLiteral("删除"))->trigger();
    const int left = row.All ? 0 : 1;
    QTRY_COMPARE(Page().FDesignedObjectList->Count(), left);
    EXPECT_EQ(UndoAction()->statusTip(), QStringLiteral("撤销 删除媒体"));

    PressUndo();
    ASSERT_EQ(Page().FDesignedObjectList->Count(), 2);
    auto* text = dynamic_cast<TMediaObject_Text*>(MediaAt(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, QStringLiteral("留下"));
    EXPECT_EQ(At(text), text0);
    EXPECT_EQ(QSize(text->Width, text->Height), textSize);
    EXPECT_EQ(At(MediaAt(1)), picture0);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      ASSERT_NE(ConOf(MediaAt(i)), nullptr);
      EXPECT_TRUE(ConOf(MediaAt(i))->isVisible());
      EXPECT_EQ(ConOf(MediaAt(i))->parentWidget(), Page().PageContainer());
      EXPECT_NE(MediaAt(i)->DesignedMedia->LaidOutCon, nullptr) << "bound for editing";
    }
    // The picture, made last, still lies above the text.
    EXPECT_LT(Page().GetConZOrder(ConOf(MediaAt(0))), Page().GetConZOrder(ConOf(MediaAt(1))));

    PressRedo();
    EXPECT_EQ(Page().FDesignedObjectList->Count(), left) << "redo deletes again";
    PressUndo();
    ASSERT_EQ(Page().FDesignedObjectList->Count(), 2);
    // What came back can be moved like before.
    Drag(ConOf(MediaAt(0)), QPoint(10, 10));
    EXPECT_EQ(At(MediaAt(0)), text0 + QPoint(10, 10));
    PressUndo();
    EXPECT_EQ(At(MediaAt(0)), text0);
    Stop();
  }
}

// "删除" on a page node asks first. "否" keeps the page and records nothing;
// "是" deletes it, and undo puts it back at its place with its media and its
// view, shown; redo deletes it again.
TEST_F(DesignUndo, ADeletedPageIsAskedForAndComesBackAtItsPlace) {
  const struct {
    const char* Page;
    const char* Answer;
  } rows[] = {{"四季", "否"}, {"四季", "是"}, {"片尾", "是"}};
  for (const auto& row : rows) {
    const QString name = QString::fromUtf8(row.Page);
    SCOPED_TRACE(std::string(row.Page) + " " + row.Answer);
    Start({WriteTemplate()});
    const QStringList pagesBefore = PageNames();
    const int index = pagesBefore.indexOf(name);
    ASSERT_GE(index, 0);
    TScenePage& page = Pages().ScenePageList().Item(index);
    QStringList kinds;
    for (int i = 0; i < page.FDesignedObjectList->Count(); ++i)
      kinds << QLatin1String(page.FDesignedObjectList->Item(i).MediaObject->ClassName());
    ASSERT_FALSE(kinds.isEmpty());
    const int views = page.PageView->FPageViewList.Count();

    ASSERT_NE(SelectNode(name), nullptr);
    const QStringList asked = DeleteSelectedNode(QString::fromUtf8(row.Answer));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), QStringLiteral("确定删除页面“") + name + QStringLiteral("”吗?"));
    if (QString::fromUtf8(row.Answer) == QStringLiteral("否")) {
      EXPECT_EQ(PageNames(), pagesBefore);
      EXPECT_FALSE(UndoAction()->isEnabled());
      Stop();
      continue;
    }
    ASSERT_FALSE(PageNames().contains(name));
    EXPECT_FALSE(TreePages().contains(name));

    PressUndo();
    ASSERT_EQ(PageNames(), pagesBefore) << "back at its place";
    EXPECT_TRUE(TreePages().contains(name));
    TScenePage& back = Pages().ScenePageList().Item(index);
    EXPECT_EQ(Pages().CurrentDesignedPage, &back) << "and shown";
    EXPECT_EQ(back.PageView->FPageViewList.Count(), views);
    QStringList kindsBack;
    for (int i = 0; i < back.FDesignedObjectList->Count(); ++i) {
      TMediaObject* media = back.FDesignedObjectList->Item(i).MediaObject.get();
      kindsBack << QLatin1String(media->ClassName());
      ASSERT_NE(ConOf(media), nullptr);
      EXPECT_EQ(ConOf(media)->parentWidget(), back.PageContainer());
      EXPECT_NE(media->DesignedMedia->LaidOutCon, nullptr);
    }
    EXPECT_EQ(kindsBack, kinds);
    EXPECT_TRUE(back.PageContainer()->isVisible());
    int shown = 0;
    for (int i = 0; i < back.FDesignedObjectList->Count(); ++i)
      shown += ConOf(back.FDesignedObjectList->Item(i).MediaObject.get())->isVisible();
    EXPECT_GT(shown, 0) << "its view places its media again";

    PressRedo();
    EXPECT_FALSE(PageNames().contains(name));
    Stop();
  }
}

// A committed property row is one step; undo shows the old value in the
// row as well. The page's own background is edited the same way.
TEST_F(DesignUndo, APropertyRowChangeIsUndoneAndRedone) {
  Start();
  ASSERT_NE(AddText(QStringLiteral("属性")), nullptr);
  auto board = [this] { return static_cast<TMediaObject_WhiteBoard*>(Page().WhiteBoard()); };
  const struct {
    const char* Row;
    const char* Typed;
    bool OnBoard;  // the background, chosen by a click on the empty panel
    std::function<std::int32_t()> Value;
  } rows[] = {
      {"顶坐标", "123", false, [this] { return MediaAt(0)->Top; }},
      {"宽度", "222", false, [this] { return MediaAt(0)->Width; }},
      {"宽度", "500", true, [board] { return board()->Width; }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.Row) + (row.OnBoard ? " of the background" : ""));
    if (row.OnBoard)
      QTest::mouseClick(Page().PageContainer(), Qt::LeftButton, {},
                        Page().PageContainer()->rect().bottomRight() - QPoint(5, 5));
    else
      Click(ConOf(MediaAt(0)));
    const std::int32_t before = row.Value();
    TPropertyGridRow* gridRow = Form->cxPropertyView->FindRow(QString::fromUtf8(row.Row));
    ASSERT_NE(gridRow, nullptr);
    auto* edit = gridRow->Editor() ? gridRow->Editor()->findChild<QLineEdit*>() : nullptr;
    if (!edit) edit = qobject_cast<QLineEdit*>(gridRow->Editor());
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(row.Typed));
    QTest::keyClick(edit, Qt::Key_Return);
    const std::int32_t typed = QString::fromUtf8(row.Typed).toInt();
    ASSERT_EQ(row.Value(), typed);
    EXPECT_EQ(UndoAction()->statusTip(), QStringLiteral("撤销 修改属性"));

    // Out of the row's editor first: Ctrl+Z there is the editor's own.
    Form->pnlDesign->setFocus();
    PressUndo();
    EXPECT_EQ(row.Value(), before);
    TPropertyGridRow* shown = Form->cxPropertyView->FindRow(QString::fromUtf8(row.Row));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ValueString(), QString::number(before));
    PressRedo();
    EXPECT_EQ(row.Value(), typed);
  }
}

// A step is taken back where it was made: undoing a move made in another
// view first shows that view again, so that the view keeps the undone place.
TEST_F(DesignUndo, UndoGoesBackToTheViewOfTheChange) {
  Start();
  ASSERT_NE(AddText(QStringLiteral("两个视图")), nullptr);
  const QString page = Page().PageName;
  const QPoint start = At(MediaAt(0));
  Drag(ConOf(MediaAt(0)), QPoint(20, 0));  // in 视图1
  const QString first = Page().PageView->CurrentView->PageViewName;
  // 视图2 copies 视图1 and is shown; the text moves on there.
  SelectNode(page, first);
  Browse().PopupMenu()->mniAddCurrentView->trigger();
  QApplication::processEvents();
  ASSERT_EQ(Page().PageView->FPageViewList.Count(), 2);
  TPageViewItem* second = &Page().PageView->FPageViewList.Item(1);
  ASSERT_EQ(Pages().CurrentShowingView, second);
  Drag(ConOf(MediaAt(0)), QPoint(0, 60));
  ASSERT_EQ(At(MediaAt(0)), start + QPoint(20, 60));

  // Back in 视图1, which keeps its own place for the text.
  SelectNode(page, first);
  ASSERT_EQ(At(MediaAt(0)), start + QPoint(20, 0));
  PressUndo();
  EXPECT_EQ(Pages().CurrentShowingView, second) << "the view of the move";
  EXPECT_EQ(At(MediaAt(0)), start + QPoint(20, 0));
  EXPECT_EQ(Form->tvPageBrowse->currentItem()->text(0), second->PageViewName);
  // Leaving 视图2 and coming back: it keeps the undone place.
  SelectNode(page, first);
  SelectNode(page, second->PageViewName);
  EXPECT_EQ(At(MediaAt(0)), start + QPoint(20, 0));

  PressUndo();  // 视图2 goes
  EXPECT_EQ(Page().PageView->FPageViewList.Count(), 1);
  PressUndo();  // the move in 视图1
  EXPECT_EQ(Pages().CurrentShowingView, &Page().PageView->FPageViewList.Item(0));
  EXPECT_EQ(At(MediaAt(0)), start);
}

// Renaming a page or a view in the tree is one step each way.
TEST_F(DesignUndo, ARenameInTheTreeIsUndone) {
  Start();
  const QString page = Page().PageName;
  const QString view = Page().PageView->CurrentView->PageViewName;
  const struct {
    const char* Name;
    bool IsView;
  } rows[] = {{"开场", false}, {"近景", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    QTreeWidgetItem* node = row.IsView ? SelectNode(page, view) : SelectNode(page);
    ASSERT_NE(node, nullptr);
    const QString old = node->text(0);
    Browse().PopupMenu()->mniRename->trigger();
    auto* editor = Form->tvPageBrowse->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QString::fromUtf8(row.Name));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    auto modelName = [&] {
      return row.IsView ? Page().PageView->FPageViewList.Item(0).PageViewName : Page().PageName;
    };
    ASSERT_EQ(modelName(), QString::fromUtf8(row.Name));
    EXPECT_EQ(UndoAction()->statusTip(), QStringLiteral("撤销 重命名"));

    Form->pnlDesign->setFocus();
    PressUndo();
    EXPECT_EQ(modelName(), old);
    EXPECT_EQ(node->text(0), old);
    PressRedo();
    EXPECT_EQ(modelName(), QString::fromUtf8(row.Name));
    EXPECT_EQ(node->text(0), QString::fromUtf8(row.Name));
    PressUndo();
  }
}

// The tree's commands that add pages and views, and "删除" on a view.
TEST_F(DesignUndo, TreeCommandsOnPagesAndViewsAreUndone) {
  Start();
  ASSERT_NE(AddText(QStringLiteral("页上")), nullptr);
  const QString firstPage = Page().PageName;
  auto views = [this](int Page) {
    return Pages().ScenePageList().Item(Page).PageView->FPageViewList.Count();
  };
  const struct {
    const char* Command;
    QAction* TPageBrowsePopupMenu::*Action;
    int Pages, Views;  // of the first page, after the command
  } rows[] = {
      {"新建页", &TPageBrowsePopupMenu::mniAddPage, 2, 1},
      {"新建空白视图", &TPageBrowsePopupMenu::mniAddView, 1, 2},
      {"新建当前视图", &TPageBrowsePopupMenu::mniAddCurrentView, 1, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Command);
    SelectNode(firstPage, Page().PageView->FPageViewList.Item(0).PageViewName);
    (Browse().PopupMenu()->*row.Action)->trigger();
    QApplication::processEvents();
    ASSERT_EQ(Pages().ScenePageList().Count(), row.Pages);
    ASSERT_EQ(views(0), row.Views);
    EXPECT_EQ(UndoAction()->statusTip(), QStringLiteral("撤销 ") + QString::fromUtf8(row.Command));
    PressUndo();
    EXPECT_EQ(Pages().ScenePageList().Count(), 1);
    EXPECT_EQ(views(0), 1);
    EXPECT_EQ(TreePages(), QStringList{firstPage});
    EXPECT_EQ(Form->tvPageBrowse->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(Pages().CurrentDesignedPage, &Pages().ScenePageList().Item(0));
    EXPECT_TRUE(ConOf(MediaAt(0))->isVisible()) << "the page's text shows again";
    PressRedo();
    EXPECT_EQ(Pages().ScenePageList().Count(), row.Pages);
    EXPECT_EQ(views(0), row.Views);
    PressUndo();
  }

  // A second view, deleted from the tree and brought back.
  Browse().PopupMenu()->mniAddView->trigger();
  QApplication::processEvents();
  ASSERT_EQ(views(0), 2);
  const QString second = Page().PageView->FPageViewList.Item(1).PageViewName;
  SelectNode(firstPage, second);
  EXPECT_TRUE(DeleteSelectedNode(QStringLiteral("是")).isEmpty()) << "a view goes unasked";
  ASSERT_EQ(views(0), 1);
  PressUndo();
  ASSERT_EQ(views(0), 2);
  EXPECT_EQ(Page().PageView->FPageViewList.Item(1).PageViewName, second);
  EXPECT_EQ(Form->tvPageBrowse->topLevelItem(0)->childCount(), 2);
}

// "置于底层" and the hiding commands, each one step.
TEST_F(DesignUndo, StackingAndHidingAreUndone) {
  Start();
  ASSERT_NE(AddText(QStringLiteral("下")), nullptr);
  ASSERT_NE(AddPicture(QStringLiteral("绿.png"), Qt::green), nullptr);
  const struct {
    const char* Command;
    bool SelectPicture;
    bool TextShown, PictureShown, PictureOnTop;  // after the command
  } rows[] = {
      {"置于底层", true, true, true, false},
      {"隐藏选择", true, true, false, true},
      {"隐藏全部", false, false, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Command);
    if (row.SelectPicture) Click(ConOf(MediaAt(1)));
    auto state = [this] {
      return std::tuple{
          ConOf(MediaAt(0))->isVisible(), ConOf(MediaAt(1))->isVisible(),
          Page().GetConZOrder(ConOf(MediaAt(1))) > Page().GetConZOrder(ConOf(MediaAt(0)))};
    };
    ASSERT_EQ(state(), std::tuple(true, true, true));
    Form->Action(QString::fromUtf8(row.Command))->trigger();
    ASSERT_EQ(state(), std::tuple(row.TextShown, row.PictureShown, row.PictureOnTop));
    EXPECT_EQ(UndoAction()->statusTip(), QStringLiteral("撤销 ") + QString::fromUtf8(row.Command));
    PressUndo();
    EXPECT_EQ(state(), std::tuple(true, true, true));
    PressRedo();
    EXPECT_EQ(state(), std::tuple(row.TextShown, row.PictureShown, row.PictureOnTop));
    PressUndo();
  }
}

// While a show runs nothing is taken back; a new programme has no history.
TEST_F(DesignUndo, NoUndoDuringAShowAndNoneAcrossANewProgramme) {
  Start();
  ASSERT_NE(AddText(QStringLiteral("录制中")), nullptr);
  Drag(ConOf(MediaAt(0)), QPoint(30, 0));
  const QPoint moved = At(MediaAt(0));
  ASSERT_TRUE(UndoAction()->isEnabled());

  Undo().SetShowRunning(true);
  EXPECT_FALSE(UndoAction()->isEnabled());
  PressUndo();
  EXPECT_EQ(At(MediaAt(0)), moved);
  Undo().SetShowRunning(false);
  EXPECT_TRUE(UndoAction()->isEnabled());

  Sys->OperationObject()->ProjectManager->New();
  EXPECT_FALSE(UndoAction()->isEnabled());
  EXPECT_FALSE(RedoAction()->isEnabled());
  EXPECT_EQ(Page().FDesignedObjectList->Count(), 0);
}

}  // namespace
