#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "TestHome.h"
#include "business/ideedit/uEditMedia.h"
#include "business/project/uMyVideoTemplate.h"
#include "business/uOperation.h"
#include "common/uSystem.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/property/uPropertyGrid.h"
#include "entity/uEntity.h"
#include "forms/uMainFormLinks.h"
#include "forms/uMainfrm.h"
#include "forms/uPageViewNotefrm.h"
#include "layoutbinding/uApplicationEvents.h"
#include "layoutbinding/uCadmyraApplication.h"

namespace {

// The program as it starts on a project file: the window, the object tree
// with the links between them made before the programme opens, torn down in
// the program's order.
class ProgramWindow : public ::testing::Test {
 protected:
  void Start(const QStringList& arguments) {
    Form = std::make_unique<TMainForm>();
    MainForm = Form.get();
    // As the program does: the layout library's hook first, then its own.
    auto* app = static_cast<TCadmyraApplication*>(QCoreApplication::instance());
    app->AddApplicationEvents(TApplicationEvents::Of(Form->ApplicationEvents1));
    app->AddApplicationEvents(TApplicationEvents::Of(Form->apeIDEMessage));
    System = std::make_unique<TSystem>();
    Sys = System.get();
    Sys->Init(Form.get(), arguments, [this] { Links = std::make_unique<TMainFormLinks>(*Form); });
    Form->show();
    QCoreApplication::processEvents();
  }
  ~ProgramWindow() override {
    Links.reset();
    System.reset();
    Form.reset();
  }
  QString WriteTemplate() {
    const QString folder = Home.file(QStringLiteral("项目/我的视频"));
    EXPECT_EQ(TMyVideoTemplate::Write(folder), QString());
    return folder + QStringLiteral("/我的视频.cyp");
  }
  TScenePageManager& Pages() { return *Sys->FEntityObject->ScenePageManager(); }
  QStringList TopNodes() const {
    QStringList names;
    for (int i = 0; i < Form->tvPageBrowse->topLevelItemCount(); ++i)
      names << Form->tvPageBrowse->topLevelItem(i)->text(0);
    return names;
  }

  TTestHome Home;
  std::unique_ptr<TMainForm> Form;
  std::unique_ptr<TSystem> System;
  std::unique_ptr<TMainFormLinks> Links;
};

TEST_F(ProgramWindow, StartedOnAProjectShowsItsPagesInTheTree) {
  Start({WriteTemplate()});
  ASSERT_GT(Pages().ScenePageList().Count(), 1);
  QStringList pageNames;
  for (int i = 0; i < Pages().ScenePageList().Count(); ++i)
    pageNames << Pages().ScenePageList().Item(i).PageName;
  QStringList shown = TopNodes();
  shown.sort();
  pageNames.sort();
  EXPECT_EQ(shown, pageNames);
  // The page being designed is the one whose view the tree selects.
  QTreeWidgetItem* current = Form->tvPageBrowse->currentItem();
  ASSERT_NE(current, nullptr);
  ASSERT_NE(current->parent(), nullptr);
  EXPECT_EQ(current->parent()->text(0), Pages().CurrentDesignedPage->PageName);
}

TEST_F(ProgramWindow, StartedOnAProjectShowsTheCurrentPagesMediaOnTheDesignPanel) {
  Start({WriteTemplate()});
  TScenePage* shown = Pages().CurrentDesignedPage;
  ASSERT_NE(shown, nullptr);
  for (int p = 0; p < Pages().ScenePageList().Count(); ++p) {
    TScenePage& page = Pages().ScenePageList().Item(p);
    ASSERT_NE(page.PageContainer, nullptr);
    EXPECT_EQ(page.PageContainer->parentWidget(), Form->pnlDesign);
    EXPECT_EQ(page.PageContainer->isVisible(), &page == shown) << page.PageName.toStdString();
  }
  int onPanel = 0;
  for (int i = 0; i < shown->FDesignedObjectList->Count(); ++i) {
    TMediaObject* media = shown->FDesignedObjectList->Item(i).MediaObject.get();
    QWidget* con = media && media->DesignedMedia ? media->DesignedMedia->BindCon() : nullptr;
    if (!con) continue;
    ++onPanel;
    EXPECT_EQ(con->parentWidget(), shown->PageContainer.data());
    EXPECT_NE(media->DesignedMedia->LaidOutCon, nullptr);  // bound for editing
  }
  EXPECT_GT(onPanel, 0);
}

TEST_F(ProgramWindow, TheCommandsOfBuiltPartsAreAvailable) {
  Start({});
  for (const char* caption : {"删除", "全选", "置于顶层", "置于底层", "显示全部", "隐藏选择",
                              "隐藏全部", "锁定面板", "解锁面板", "开始录播", "播放视频"})
    EXPECT_TRUE(Form->Action(QString::fromUtf8(caption))->isEnabled()) << caption;
  EXPECT_FALSE(Form->Action(QStringLiteral("停止"))->isEnabled());
  for (const char* name : {"btnCursor", "btnPageNote"})
    EXPECT_TRUE(Form->findChild<QPushButton*>(QLatin1String(name))->isEnabled()) << name;
  EXPECT_TRUE(Form->chkLockPanel->isEnabled());
  // Media buttons: the kinds with a face on the design panel, and only those.
  const std::pair<const char*, bool> buttons[] = {{"TMediaObject_Text", true},
                                                  {"TMediaObject_PIC", true},
                                                  {"TMediaObject_ScrollText", false},
                                                  {"TMediaObject_Video", false},
                                                  {"TMediaObject_SoundSpectrum", false}};
  for (const auto& [kind, available] : buttons)
    EXPECT_EQ(Form->findChild<QWidget*>(QLatin1String(kind))->isEnabled(), available) << kind;
  // The show is the pages' show control while the window is linked.
  EXPECT_NE(Pages().ShowControl(), nullptr);
}

TEST_F(ProgramWindow, TheLockBoxAndTheMenuShareOneLock) {
  Start({});
  TLockDesignPanel& lock = *Sys->FOperationObject->EditMedia->LockDesignPanel;
  Form->Action(QStringLiteral("锁定面板"))->trigger();
  EXPECT_TRUE(lock.IsLocked());
  EXPECT_TRUE(Form->chkLockPanel->isChecked());
  QTest::mouseClick(Form->chkLockPanel, Qt::LeftButton, {},
                    Form->chkLockPanel->rect().bottomLeft() + QPoint(8, -8));
  EXPECT_FALSE(lock.IsLocked());
}

TEST_F(ProgramWindow, PageNoteButtonAndF3ToggleTheNoteWindow) {
  Start({});
  ASSERT_NE(PageViewNoteForm, nullptr);
  auto* button = Form->findChild<QPushButton*>(QStringLiteral("btnPageNote"));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(PageViewNoteForm->isVisible());
  QTest::keyClick(Form->tvPageBrowse, Qt::Key_F3);
  EXPECT_FALSE(PageViewNoteForm->isVisible());
}

TEST_F(ProgramWindow, SelectingTheWhiteboardTitlesThePropertyPanel) {
  Start({WriteTemplate()});
  // Opening a programme selects the page's whiteboard ("背景").
  auto* title = Form->findChild<QLabel*>(QStringLiteral("lblPropertyViewTitle"));
  EXPECT_EQ(title->text(), TPropertyGrid::TitleFor(QStringLiteral("背景")));
  EXPECT_GT(Form->cxPropertyView->RowCount(), 0);
}

TEST_F(ProgramWindow, UnlinkingLeavesTheRecordCommandsUnavailable) {
  Start({});
  Links.reset();
  EXPECT_EQ(Pages().ShowControl(), nullptr);
  EXPECT_FALSE(Form->Action(QStringLiteral("开始录播"))->isEnabled());
  EXPECT_EQ(PageViewNoteForm, nullptr);
}

}  // namespace
