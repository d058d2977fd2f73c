/*
 * Tests the main window as built at start-up. The fixture creates the form and the system, points
 * the program-wide MainForm and Sys at them, and has TWindowSystemBuild wire the object tree onto
 * the form. The tests then read the shared-control registry, initial command states, layout after
 * resizing, the one-time application of panel settings and the repeated-login notice. The welcome
 * form tests write their setting under a TTestHome.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "ModalDialogs.h"
#include "TestHome.h"
#include "WriteFault.h"
#include "common/components/uPublicComponent.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "forms/uMainfrm.h"
#include "forms/uWelcomefrm.h"
#include "views/property/uPropertyGrid.h"
#include "views/startup/uWindowSystemBuild.h"
#include "views/statusbar/uStatusBarEx.h"

namespace {

// The main window with the program's object tree built on it, as at start-up.
class MainFormTest : public ::testing::Test {
 protected:
  // MainForm and Sys are assigned before Build, so both already point at these objects while it
  // runs.
  MainFormTest() {
    Form = std::make_unique<TMainForm>();
    MainForm = Form.get();
    System = std::make_unique<TSystem>();
    Sys = System.get();
    TWindowSystemBuild::Build(*Sys, *Form);
  }
  // The system goes first, then the form it was built on.
  ~MainFormTest() override {
    System.reset();
    Form.reset();
  }
  // The registry is reached through the system's public parameters, which keep ownership of it.
  IPubConList* List() const { return Sys->FPublicObject->FPubParameter->_IPubConList.get(); }

  TTestHome Home;
  std::unique_ptr<TMainForm> Form;
  std::unique_ptr<TSystem> System;
};

// Every registry getter must return the very widget the form holds.
TEST_F(MainFormTest, RegistryHoldsTheWindowsSharedControls) {
  IPubConList* list = List();
  EXPECT_EQ(list->GetMainForm(), Form.get());
  EXPECT_EQ(list->GetpnlDesign(), Form->pnlDesign);
  EXPECT_EQ(list->GetpnlShow(), Form->pnlShow);
  EXPECT_EQ(list->GetPropertyView(), static_cast<QWidget*>(Form->cxPropertyView));
  EXPECT_EQ(list->GetpnlMediaAct(), Form->pnlMediaAct);
  EXPECT_EQ(list->GettvPageBrowse(), Form->tvPageBrowse);
  EXPECT_EQ(list->GetStatusBar(), Form->StatusBar1);
  EXPECT_EQ(list->GetdlgOpenPicture(), Form->dlgOpenPicture);
  EXPECT_EQ(list->GetdlgFontDialog(), Form->dlgFontDialog);
  EXPECT_EQ(list->GetApplicationEvents(), Form->ApplicationEvents1);
  EXPECT_EQ(list->GetIDEMessage(), Form->apeIDEMessage);
  EXPECT_EQ(list->GetbtnCursor(), Form->btnCursor);
  EXPECT_EQ(list->GetRecentProjectMenuItem(), Form->mnuRecentProject);
  EXPECT_EQ(Form->btnCursor->text(), QStringLiteral("光标(F2)"));
  EXPECT_EQ(Form->mnuRecentProject->title(), QStringLiteral("打开最近工程(&T) "));
  EXPECT_TRUE(Form->pnlShow->isHidden());
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Cadmyra"));
}

TEST_F(MainFormTest, RecordCommandsWaitForAShow) {
  EXPECT_EQ(Form->btnStartRecord->text(), QStringLiteral(" 开始录播"));
  EXPECT_FALSE(Form->actStartRecord->isEnabled());
  EXPECT_FALSE(Form->btnStopRecord->isEnabled());
  EXPECT_FALSE(Form->btnStartRecord->statusTip().isEmpty());
}

// Commands that are not built yet stay disabled, yet each keeps a status tip.
TEST_F(MainFormTest, CommandsNotBuiltYetAreVisibleButDisabled) {
  for (const char* caption : {"删除", "全选", "上传视频", "选项(&O)..."}) {
    QAction* action = Form->Action(QString::fromUtf8(caption));
    ASSERT_NE(action, nullptr) << caption;
    EXPECT_FALSE(action->isEnabled()) << caption;
    EXPECT_FALSE(action->statusTip().isEmpty()) << caption;
  }
  for (const char* caption : {"新建", "打开", "保存", "另存为...", "退出"})
    EXPECT_TRUE(Form->Action(QString::fromUtf8(caption))->isEnabled()) << caption;
  EXPECT_TRUE(Form->Action(QStringLiteral("关于..."))->isEnabled());
}

TEST_F(MainFormTest, StatusPanelZeroLeaves150PixelsForTheRecordingFigures) {
  Form->show();
  Form->resize(1000, 700);
  // processEvents lets the resize and the layout run before any geometry is read.
  QApplication::processEvents();
  // Panel 0 takes the bar's width minus 150, so it stretches with the window while the figures
  // keep a fixed width.
  EXPECT_EQ(Form->StatusBar1->PanelWidth(0), Form->StatusBar1->width() - 150);
}

TEST_F(MainFormTest, DesignPanelStaysCentredWhenTheWindowResizes) {
  Form->show();
  Form->resize(1200, 900);
  QApplication::processEvents();
  const QSize area = Form->pnlCenter->viewport()->size();
  // The expected spot uses the same CentredPosition and 8-pixel margin as the layout under test,
  // over the viewport's size.
  const QPoint expected = TFrameLayout::CentredPosition(area, Form->pnlDesign->size(), 8);
  EXPECT_EQ(Form->pnlDesign->pos(), expected);
}

TEST_F(MainFormTest, DesignPanelPaintsWhiteOnTheGreyCentre) {
  Form->show();
  Form->resize(1200, 900);
  QApplication::processEvents();
  // Grabbing the viewport renders it to an image; (2, 2) lies outside the panel in a window this
  // large, so the grey of the centre shows there.
  const QImage shot = Form->pnlCenter->viewport()->grab().toImage();
  const QPoint inside = Form->pnlDesign->geometry().center();
  EXPECT_EQ(shot.pixelColor(inside), QColor(Qt::white));
  EXPECT_EQ(shot.pixelColor(2, 2), QColor(128, 128, 128));
}

// 401 by 303 gives a panel of 400 by 300, each rounded down to a multiple of 4.
TEST_F(MainFormTest, FirstActivationAppliesTheSettingsOnce) {
  TSystemParameter* params = Sys->FPublicObject->FPubParameter->SystemParameter.get();
  params->DesignPanelWidth = 401;
  params->DesignPanelHeight = 303;
  Form->FormActivate();
  EXPECT_EQ(Form->pnlDesign->size(), QSize(400, 300));
  params->DesignPanelWidth = 800;
  Form->FormActivate();  // a later activation changes nothing
  EXPECT_EQ(Form->pnlDesign->size(), QSize(400, 300));
}

// Without a window manager the window is shown but never activated: the
// panel must have the settings' size once shown, before any activation
// (which arrives later, from the window system, if ever).
TEST_F(MainFormTest, AShownWindowHasTheSettingsPanelSizeBeforeItIsActivated) {
  // 576 and 332 are multiples of 4, so showing the window must apply them unchanged.
  TSystemParameter* params = Sys->FPublicObject->FPubParameter->SystemParameter.get();
  params->DesignPanelWidth = 576;
  params->DesignPanelHeight = 332;
  Form->show();
  ASSERT_FALSE(Form->isActiveWindow());
  EXPECT_EQ(Form->pnlDesign->size(), QSize(576, 332));
}

// The notice is requested twice but must appear once; the watcher reads the hint label of each
// modal box and clicks its OK button.
TEST_F(MainFormTest, RepeatedLoginNoticeIsShownOnceAndClosesTheWindow) {
  Form->show();
  QStringList texts;
  TModalDialogWatcher watcher([&](QWidget* w) {
    if (auto* label = w->findChild<QLabel*>(QStringLiteral("lblHint"))) texts << label->text();
    ClickButton(w, QStringLiteral("确定"));
  });
  Sys->FPublicObject->PublicComponent->CloseSystem->CloseSystem_RepeatLogin();
  Sys->FPublicObject->PublicComponent->CloseSystem->CloseSystem_RepeatLogin();
  // QTRY_VERIFY keeps processing events until the close flag is set, and the short wait after it
  // lets the window finish hiding.
  QTRY_VERIFY(Form->IsCloseSystem());
  QTest::qWait(50);
  EXPECT_EQ(texts, QStringList{QStringLiteral("您的帐户已在异地登录,系统将退出！")});
  EXPECT_FALSE(Form->isVisible());
}

// Under a TTestHome the setting starts true, and each click on the box writes it at once, with the
// form still open.
TEST(WelcomeForm, NoShowBoxWritesTheSettingAtOnce) {
  TTestHome home;
  EXPECT_TRUE(TSystemParameter::GetIfShowWelcomeForm());
  TWelcomeForm form;
  QTest::mouseClick(form.chkNoShow(), Qt::LeftButton);
  EXPECT_FALSE(TSystemParameter::GetIfShowWelcomeForm());
  QTest::mouseClick(form.chkNoShow(), Qt::LeftButton);
  EXPECT_TRUE(TSystemParameter::GetIfShowWelcomeForm());
}

// A disk that refuses the settings file: the box says so and the setting
// on disk stays as it was.
TEST(WelcomeForm, NoShowBoxThatCannotBeWrittenIsTold) {
  TTestHome home;
  // The setting is stored as true first, so after the refused write it must still read true.
  ASSERT_TRUE(TSystemParameter::SetIfShowWelcomeForm(true));
  QStringList texts;
  {
    // The fault lasts only for this block, so the disk refuses writes just during the click. The
    // watcher gathers the text of every label in any modal box that is shown.
    TWriteFault full("short-write");
    TModalDialogWatcher watcher([&](QWidget* w) {
      for (QLabel* label : w->findChildren<QLabel*>()) texts << label->text();
    });
    TWelcomeForm form;
    QTest::mouseClick(form.chkNoShow(), Qt::LeftButton);
  }
  EXPECT_TRUE(texts.contains(QStringLiteral("设置无法保存到 Config.ini:磁盘空间不足。")))
      << texts.join('|').toStdString();
  EXPECT_TRUE(TSystemParameter::GetIfShowWelcomeForm());
}

TEST(WelcomeForm, TemplateButtonAsksForTheTemplate) {
  TTestHome home;
  // IfLoadMyVideoProjecct is program-wide state; it is cleared before each form so that one
  // button's effect cannot be read as the other's.
  IfLoadMyVideoProjecct = false;
  TWelcomeForm form;
  form.btnOpenMyVideo()->click();
  EXPECT_TRUE(IfLoadMyVideoProjecct);
  // The template button also closes the dialog as accepted.
  EXPECT_EQ(form.result(), QDialog::Accepted);
  IfLoadMyVideoProjecct = false;
  TWelcomeForm other;
  other.btnEnter()->click();
  EXPECT_FALSE(IfLoadMyVideoProjecct);
}

}  // namespace
