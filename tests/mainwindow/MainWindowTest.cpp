/*
 * Checks the main window built on the program's object tree as at start-up. Covered are the save
 * questions on exit, close and new, the recent-project menu, and recording driven by a fake show.
 * Also covered are the repeated-login and delete-page messages and the enabling of menus, unbuilt
 * commands and save. Every modal dialog is answered by the watcher, and its hint text is recorded.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "FakeShowCommands.h"
#include "ModalDialogs.h"
#include "TestHome.h"
#include "business/project/uProjectManager.h"
#include "business/uOperation.h"
#include "common/components/uMainFormMessage.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/uEntity.h"
#include "forms/uMainfrm.h"
#include "views/startup/uWindowSystemBuild.h"
#include "views/statusbar/uStatusBarEx.h"

namespace {

// The main window with the program's object tree on it, as at start-up, and
// a record of the texts of every modal dialog, each answered by Answer.
class MainWindowTest : public ::testing::Test {
 protected:
  // The form is made first and the system built onto it. MainForm and Sys are pointed at them for
  // code that reaches them that way.
  MainWindowTest() {
    Form = std::make_unique<TMainForm>();
    MainForm = Form.get();
    System = std::make_unique<TSystem>();
    Sys = System.get();
    TWindowSystemBuild::Build(*Sys, *Form);
    Form->show();
  }
  // The system goes before the form it was built on, and both go before the watcher and the test
  // home.
  ~MainWindowTest() override {
    System.reset();
    Form.reset();
  }

  TScenePageManager& Pages() { return *Sys->FEntityObject->ScenePageManager(); }
  TProjectManager& Projects() { return *Sys->FOperationObject->ProjectManager; }
  QAction* Act(const char* caption) { return Form->Action(QString::fromUtf8(caption)); }

  // Answers each dialog with the next caption of Answers; records the texts.
  void WatchDialogs(QStringList answers) {
    // Answers are used in order, one per dialog; a dialog past the end is recorded but not
    // clicked.
    Answers = std::move(answers);
    Watcher = std::make_unique<TModalDialogWatcher>([this](QWidget* w) {
      // Only dialogs with a lblHint label add a text.
      if (auto* label = w->findChild<QLabel*>(QStringLiteral("lblHint"))) Texts << label->text();
      if (!Answers.isEmpty()) ClickButton(w, Answers.takeFirst());
    });
  }
  // Something to save: a second page on a programme without a target.
  void ChangeProgramme() { Pages().AddPage(true); }
  // Gives the form a fake show; the test keeps the pointer to drive starts and stops.
  std::shared_ptr<TFakeShowCommands> AttachShow() {
    auto show = std::make_shared<TFakeShowCommands>();
    Form->SetShowCommands(show);
    return show;
  }

  TTestHome Home;
  std::unique_ptr<TMainForm> Form;
  std::unique_ptr<TSystem> System;
  std::unique_ptr<TModalDialogWatcher> Watcher;
  QStringList Answers;
  QStringList Texts;
};

// Nothing changed, so exit closes the window with no question. The close is waited for because it
// does not happen at once.
TEST_F(MainWindowTest, ExitWithNothingToSaveClosesWithoutAQuestion) {
  WatchDialogs({});
  Act("退出")->trigger();
  QTRY_VERIFY(!Form->isVisible());
  EXPECT_TRUE(Texts.isEmpty());
}

// Cancelling the save question leaves the window open and the close protocol still running. A
// later close answered No then finishes.
TEST_F(MainWindowTest, ExitAsksToSaveLikeTheCloseButton) {
  ChangeProgramme();
  WatchDialogs({"取消"});
  Act("退出")->trigger();
  QTRY_COMPARE(Texts.size(), 1);
  EXPECT_EQ(Texts.first(), QStringLiteral("是否保存工程?"));
  QTest::qWait(20);
  EXPECT_TRUE(Form->isVisible());  // cancel keeps the window open
  EXPECT_EQ(Form->CloseProtocol().State(), TCloseProtocol::TState::Running);

  WatchDialogs({"否"});
  Form->close();
  QTRY_VERIFY(!Form->isVisible());
}

// The file is saved once first, so a change to its bytes proves that Yes saved the two-page
// programme before New replaced it with one page and cleared the project name.
TEST_F(MainWindowTest, NewAnsweredYesSavesBeforeTheProgrammeIsReplaced) {
  const QString target = Home.file("show.cyp");
  Projects().SetSaveProject(target);
  ASSERT_TRUE(Projects().Save());
  const QByteArray saved = [&] {
    QFile f(target);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  ChangeProgramme();
  WatchDialogs({"是"});
  Act("新建")->trigger();
  QTRY_COMPARE(Pages().ScenePageList().Count(), 1);
  EXPECT_EQ(Texts, QStringList{QStringLiteral("是否保存工程?")});
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_NE(f.readAll(), saved);  // the two pages went to the file first
  EXPECT_TRUE(Projects().ProjectFileName().isEmpty());
}

// Saves add entries newest first, numbered from 1. Reopening the older one needs no question,
// since nothing changed, and moves it to the top.
TEST_F(MainWindowTest, RecentMenuListsSavedProjectsAndOpensThem) {
  const QString first = Home.file("first.cyp");
  Projects().SetSaveProject(first);
  ASSERT_TRUE(Projects().Save());
  ChangeProgramme();
  const QString second = Home.file("second.cyp");
  Projects().SetSaveProject(second);
  ASSERT_TRUE(Projects().Save());
  const QList<QAction*> items = Form->mnuRecentProject->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), "1 " + second);
  EXPECT_EQ(items[1]->text(), "2 " + first);

  WatchDialogs({});
  items[1]->trigger();  // nothing changed since the save: no question
  QTRY_COMPARE(Projects().ProjectFileName(), first);
  EXPECT_EQ(Pages().ScenePageList().Count(), 1);
  EXPECT_TRUE(Texts.isEmpty());
  EXPECT_EQ(Form->mnuRecentProject->actions().first()->text(), "1 " + first);
}

// The record actions are off until a show is attached. A cancelled settings window starts nothing
// and leaves the status bar empty. A confirmed one with a publish target starts the show, and the
// status names the target.
TEST_F(MainWindowTest, RecordButtonsFollowTheShow) {
  EXPECT_FALSE(Form->actStartRecord->isEnabled());  // no show yet
  EXPECT_FALSE(Form->actStartRecord->statusTip().isEmpty());
  auto show = AttachShow();
  EXPECT_TRUE(Form->actStartRecord->isEnabled());
  EXPECT_FALSE(Form->btnStopRecord->isEnabled());

  show->Request.Confirmed = false;  // the settings window cancelled
  Form->btnStartRecord->trigger();
  EXPECT_EQ(show->Starts, 0);
  EXPECT_TRUE(Form->StatusBar1->PanelText(0).isEmpty());

  show->Request = {true, true, QStringLiteral("tv.example")};
  // A 1 ms interval lets the enable timer fire quickly so the stop button can be waited for.
  Form->timPlayEnable->setInterval(1);
  Form->actStartRecord->trigger();
  EXPECT_EQ(show->Starts, 1);
  EXPECT_EQ(Form->StatusBar1->PanelText(0),
            QStringLiteral("正在录制视频,并且同时向tv.example发布..."));
  // Once the timer has switched the buttons it is no longer running.
  QTRY_VERIFY(Form->btnStopRecord->isEnabled());
  EXPECT_FALSE(Form->btnStartRecord->isEnabled());
  EXPECT_FALSE(Form->timPlayEnable->isActive());

  Form->btnStopRecord->trigger();
  EXPECT_EQ(show->Stops, 1);
  // The stop completes only when the fake runs its callback; then the start button returns and the
  // status bar gives the file's place.
  show->FinishStop();
  EXPECT_TRUE(Form->btnStartRecord->isEnabled());
  EXPECT_FALSE(Form->actStopRecord->isEnabled());
  EXPECT_TRUE(Form->StatusBar1->PanelText(0).startsWith(QStringLiteral("录制视频完成: ")))
      << "the status bar says where the file is";
}

// A repeated login found at start cancels it before ShowStart is called.
TEST_F(MainWindowTest, RepeatedLoginDuringStartCancelsIt) {
  auto show = AttachShow();
  show->RepeatLogin = true;
  Form->actStartRecord->trigger();
  EXPECT_EQ(show->Starts, 0);
}

// While playing, close asks whether to abort. No keeps recording and the window. Yes asks the show
// to stop, and the window stays until the stop's callback runs.
TEST_F(MainWindowTest, CloseWhileRecordingAnsweredNoKeepsRecording) {
  auto show = AttachShow();
  show->State = TPlayState::Playing;
  WatchDialogs({"否"});
  Form->close();
  QTRY_COMPARE(Texts.size(), 1);
  EXPECT_EQ(Texts.first(), QStringLiteral("正在录制视频，是否中止?"));
  QTest::qWait(20);
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(show->Stops, 0);

  WatchDialogs({"是"});
  Form->close();
  QTRY_COMPARE(show->Stops, 1);
  EXPECT_TRUE(Form->isVisible());  // waits for the stop
  show->FinishStop();
  QTRY_VERIFY(!Form->isVisible());
}

// Two notices are posted, but only one dialog appears. After it the window closes and the system
// is marked as closing.
TEST_F(MainWindowTest, RepeatedLoginMessageTwiceGivesOneNotice) {
  WatchDialogs({"确定", "确定"});
  EXPECT_TRUE(TMainFormMessage::Post(TMainFormMessage::csRepeatLogin));
  EXPECT_TRUE(TMainFormMessage::Post(TMainFormMessage::csRepeatLogin));
  QTRY_VERIFY(!Form->isVisible());
  QTest::qWait(20);
  EXPECT_EQ(Texts, QStringList{QStringLiteral("您的帐户已在异地登录,系统将退出！")});
  EXPECT_TRUE(Form->IsCloseSystem());
}

// Page indexes are looked up when the message is delivered. Index 7 matches nothing and is
// dropped, while index 0 deletes one of the three pages, but only after the queue runs.
TEST_F(MainWindowTest, DeletePageMessageLooksThePageUpOnDelivery) {
  ChangeProgramme();
  ChangeProgramme();
  ASSERT_EQ(Pages().ScenePageList().Count(), 3);
  TMainFormMessage::Post(TMainFormMessage::csDeletePage, 7);  // no such page
  TMainFormMessage::Post(TMainFormMessage::csDeletePage, 0);
  EXPECT_EQ(Pages().ScenePageList().Count(), 3);  // queued, not yet run
  QTRY_COMPARE(Pages().ScenePageList().Count(), 2);
  // An unknown message code is refused at posting.
  EXPECT_FALSE(TMainFormMessage::Post(2142));
}

// View lock is on only while playing or paused and unlocked; unlock only while playing and locked;
// both are off when stopped.
TEST_F(MainWindowTest, ControlMenuEnablingWhenItOpens) {
  const struct {
    TPlayState PlayState;
    bool Locked;
    bool LockView, UnlockView;
  } rows[] = {{TPlayState::Stopped, false, false, false},
              {TPlayState::Playing, false, true, false},
              {TPlayState::Playing, true, false, true},
              {TPlayState::Paused, false, true, false}};
  auto show = AttachShow();
  for (const auto& r : rows) {
    show->State = r.PlayState;
    show->Locked = r.Locked;
    Form->UpdateControlMenu();
    // Names the row in any failure message.
    SCOPED_TRACE(testing::Message()
                 << "state " << static_cast<int>(r.PlayState) << " locked " << r.Locked);
    EXPECT_EQ(Act("视图锁定")->isEnabled(), r.LockView);
    EXPECT_EQ(Act("取消视图锁定")->isEnabled(), r.UnlockView);
  }
  // No main background music in a blank programme.
  EXPECT_TRUE(Act("设置主背景音乐")->isEnabled());
  EXPECT_FALSE(Act("取消主背景音乐")->isEnabled());
}

// A command with no handler is disabled and its status tip says so. Installing a handler enables
// it, clears the tip and serves the pop-up item that shares it. An empty handler disables it
// again.
TEST_F(MainWindowTest, UnbuiltCommandsWaitForAHandler) {
  QAction* del = Act("删除");
  EXPECT_FALSE(del->isEnabled());
  EXPECT_EQ(del->statusTip(), QStringLiteral("该功能尚未实现"));
  int runs = 0;
  Form->SetCommandHandler(QStringLiteral("mnuDelete"), [&] { ++runs; });
  EXPECT_TRUE(del->isEnabled());
  EXPECT_TRUE(del->statusTip().isEmpty());
  Form->pmDesign->actions().first()->trigger();  // the pop-up shares the command
  EXPECT_EQ(runs, 1);
  Form->SetCommandHandler(QStringLiteral("mnuDelete"), {});
  EXPECT_FALSE(del->isEnabled());

  auto* textButton = Form->findChild<QWidget*>(QStringLiteral("TMediaObject_Text"));
  ASSERT_NE(textButton, nullptr);
  EXPECT_FALSE(textButton->isEnabled());
}

// The eight align items stay disabled without a handler and, with one, as long as no media is
// active; triggering a disabled item calls nothing.
TEST_F(MainWindowTest, AlignItemsNeedTheLibraryAndAnActiveMedia) {
  const QList<QAction*> items = Form->pmAlign->actions();
  ASSERT_EQ(items.size(), 8);
  EXPECT_EQ(items[1]->text(), QStringLiteral("全屏"));
  for (QAction* item : items) EXPECT_FALSE(item->isEnabled());
  int code = -1;
  Form->SetAlignHandler([&](int c) { code = c; });
  Form->UpdateAlignMenu();
  for (QAction* item : items) EXPECT_FALSE(item->isEnabled()) << "no active media";
  items[7]->trigger();  // a disabled item does nothing
  EXPECT_EQ(code, -1);
}

// The menu action and the toolbar button are switched together, and the action keeps Ctrl+S.
TEST_F(MainWindowTest, SaveIsSwitchedOffAndOnAroundASave) {
  Form->DisableSave();
  EXPECT_FALSE(Act("保存")->isEnabled());
  EXPECT_FALSE(Form->btnSave->isEnabled());
  Form->EnableSave();
  EXPECT_TRUE(Act("保存")->isEnabled());
  EXPECT_EQ(Act("保存")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
}

}  // namespace
