#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "ModalDialogs.h"
#include "TestHome.h"
#include "business/project/uConsoleProjectDialogs.h"
#include "business/project/uProjectManager.h"
#include "business/uOperation.h"
#include "common/components/uLoadProjectPrompt.h"
#include "common/params/uSystemParameter.h"
#include "common/uSystem.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/media/camera/uDesignedMedia_Camera.h"
#include "entity/media/camera/uMediaObject_Camera.h"
#include "entity/media/uRegisterMediaObjectClasses.h"
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/uEntity.h"
#include "forms/uLoadProjectPromptfrm.h"
#include "forms/uMainFormLinks.h"
#include "forms/uMainfrm.h"
#include "forms/uMixingParamHelpfrm.h"
#include "forms/uSelecttCamerafrm.h"
#include "forms/uTSCameraBackMixingParamfrm.h"
#include "layoutbinding/uApplicationEvents.h"
#include "layoutbinding/uCadmyraApplication.h"
#include "platform/camera/uCameraDeviceList.h"
#include "views/startup/uWindowSystemBuild.h"

namespace {

// CADMYRA_STANDIN_CAMERAS for one test.
class TStandIns {
 public:
  // Each test creates this before building the window or form that lists devices; the destructor
  // only unsets the variable and does not restore an earlier value.
  explicit TStandIns(int Count) {
    qputenv(TCameraDeviceList::csStandInVariable, QByteArray::number(Count));
  }
  ~TStandIns() { qunsetenv(TCameraDeviceList::csStandInVariable); }
};

// Returns the item texts in row order.
QStringList Lines(const QListWidget* List) {
  QStringList lines;
  for (int i = 0; i < List->count(); ++i) lines << List->item(i)->text();
  return lines;
}

// The click goes to the viewport at the centre of the row's visual rectangle, because that is
// where a list takes mouse input.
void ClickRow(QListWidget* List, int Row) {
  const QRect rect = List->visualItemRect(List->item(Row));
  QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, rect.center());
}

// The program on a project, as it starts (see ProgramWindowTest).
class CameraWindow : public ::testing::Test {
 protected:
  // Arguments go to the window build as the command line would, e.g. a project path to open;
  // processEvents lets queued startup work, such as the load prompt, run before the test goes on.
  void Start(const QStringList& Arguments) {
    Form = std::make_unique<TMainForm>();
    MainForm = Form.get();
    auto* app = static_cast<TCadmyraApplication*>(QCoreApplication::instance());
    app->AddApplicationEvents(TApplicationEvents::Of(Form->ApplicationEvents1));
    app->AddApplicationEvents(TApplicationEvents::Of(Form->apeIDEMessage));
    System = std::make_unique<TSystem>();
    Sys = System.get();
    TWindowSystemBuild::Build(*Sys, *Form, Arguments,
                              [this] { Links = std::make_unique<TMainFormLinks>(*Form); });
    Form->show();
    QCoreApplication::processEvents();
  }
  // Links go before the system, and the system before the form they both refer to.
  ~CameraWindow() override {
    Links.reset();
    System.reset();
    Form.reset();
  }
  TScenePage& Page() { return *Sys->FEntityObject->ScenePageManager()->CurrentDesignedPage; }
  // Keeps only the designed objects whose media is a camera, in list order.
  std::vector<TMediaObject_Camera*> Cameras() {
    std::vector<TMediaObject_Camera*> found;
    for (int i = 0; i < Page().FDesignedObjectList->Count(); ++i)
      if (auto* c = dynamic_cast<TMediaObject_Camera*>(
              Page().FDesignedObjectList->Item(i).MediaObject.get()))
        found.push_back(c);
    return found;
  }

  TTestHome Home;
  std::unique_ptr<TMainForm> Form;
  std::unique_ptr<TSystem> System;
  std::unique_ptr<TMainFormLinks> Links;
};

TEST_F(CameraWindow, TheSelectionWindowListsTheStandInsAndTheSecondBindsTheSecond) {
  TStandIns standIns(2);
  Start({});
  QStringList listed;
  bool previewed = false;
  TModalDialogWatcher watcher([&](QWidget* w) {
    auto* form = qobject_cast<TSelectCameraDeviceForm*>(w);
    if (!form) return;
    EXPECT_EQ(form->windowTitle(), QStringLiteral("请选摄像头"));
    listed = Lines(form->lstDevice);
    ClickRow(form->lstDevice, 1);
    // The clicked camera's live picture: the second stand-in's blue.
    previewed = QTest::qWaitFor(
        [&] {
          const QPixmap shown = form->pnlPreview->pixmap();
          return !shown.isNull() && QColor(shown.toImage().pixel(300, 230)) == QColor(0, 0, 255);
        },
        10000);
    ClickButton(w, QStringLiteral("确定"));
  });
  // Media buttons are found by an object name equal to the media class name.
  auto* button = Form->findChild<QToolButton*>(QStringLiteral("TMediaObject_Camera"));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  // Returns once every dialog opened by the click has closed.
  QTRY_VERIFY(!QApplication::activeModalWidget());
  EXPECT_EQ(listed, (QStringList{QStringLiteral("[0]   模拟摄像头 1"),
                                 QStringLiteral("[1]   模拟摄像头 2")}));
  EXPECT_TRUE(previewed);
  const std::vector<TMediaObject_Camera*> cameras = Cameras();
  ASSERT_EQ(cameras.size(), 1u);
  EXPECT_EQ(cameras[0]->CameraDeviceIndex, 1);
  auto* designed = dynamic_cast<TDesignedMedia_Camera*>(cameras[0]->DesignedMedia.get());
  ASSERT_NE(designed, nullptr);
  EXPECT_EQ(designed->TSCamera.Device().Device, QStringLiteral("standin:1"));
}

TEST_F(CameraWindow, NoCameraMeansNoMediaAndOneMessage) {
  TStandIns standIns(0);
  Start({});
  QStringList hints;
  TModalDialogWatcher watcher([&](QWidget* w) {
    for (auto* label : w->findChildren<QLabel*>())
      if (!label->text().isEmpty()) hints << label->text();
    ClickButton(w, QStringLiteral("确定"));
  });
  QTest::mouseClick(Form->findChild<QToolButton*>(QStringLiteral("TMediaObject_Camera")),
                    Qt::LeftButton);
  QTRY_VERIFY(!QApplication::activeModalWidget());
  EXPECT_TRUE(hints.contains(QStringLiteral("电脑没有安装摄像头,不能创建媒体!")))
      << hints.join('|').toStdString();
  EXPECT_TRUE(Cameras().empty());
}

// Written without a window: two camera media on a device the computer does
// not have, with a background picture that is gone.
QString WriteMissingCameraProject(const QString& Folder, const QString& Picture) {
  TMediaObjectRegistry registry;
  RegisterMediaObjectClasses(registry);
  TSystemParameter settings;
  TScenePageManager pages(&registry);
  pages.InitPage();
  TScenePage& page = *pages.CurrentDesignedPage;
  for (int i = 0; i < 2; ++i) {
    TDesignedObject& item =
        page.FDesignedObjectList->AddMedia(QStringLiteral("TMediaObject_Camera"));
    auto& camera = static_cast<TMediaObject_Camera&>(*item.MediaObject);
    camera.Left = 20 + 200 * i;
    camera.CameraDeviceIndex = 3 + i;
    camera.EnableVirtualBackground = true;
    camera.BackgroundImagePath = Picture;
    camera.SourceImage_BackColor = 0x00FF00;
    camera.SourceImage_BackColorDriftVal = 33;
    // Each camera's designed media is created and its data written before the project is saved.
    camera.CreateDesignedMedia(0, false, false, true);
    camera.WriteMediaData();
  }
  TConsoleProjectDialogs dialogs(false);
  TProjectManager projects(pages, &settings, dialogs);
  const QString file = Folder + QStringLiteral("/camera.cyp");
  projects.SetSaveProject(file);
  EXPECT_TRUE(projects.Save());
  return file;
}

TEST_F(CameraWindow, AProjectWhoseCameraIsGoneLoadsShowsThePlaceholderAndKeepsItsCameras) {
  TStandIns standIns(1);
  const QString picture = Home.file(QStringLiteral("背景.png"));
  const QString project = WriteMissingCameraProject(Home.path(), picture);
  QList<QStringList> windows;
  TModalDialogWatcher watcher([&](QWidget* w) {
    if (auto* form = qobject_cast<TLoadProjectPromptForm*>(w)) {
      windows << Lines(form->lbPrompt());
      ClickButton(w, QStringLiteral("确定"));
    }
  });
  Start({project});
  QTRY_VERIFY(!QApplication::activeModalWidget());
  // One window, each warning once, however many camera media.
  ASSERT_EQ(windows.size(), 1);
  EXPECT_EQ(windows.first(), (QStringList{QString::fromUtf8(TLoadProjectPrompt::csNoCameraPrompt),
                                          QStringLiteral("图片文件不存在: ") + picture}));
  const std::vector<TMediaObject_Camera*> cameras = Cameras();
  ASSERT_EQ(cameras.size(), 2u);
  for (TMediaObject_Camera* camera : cameras) {
    auto* designed = dynamic_cast<TDesignedMedia_Camera*>(camera->DesignedMedia.get());
    ASSERT_NE(designed, nullptr);
    EXPECT_TRUE(designed->IsOffline());
    EXPECT_EQ(camera->SourceImage_BackColorDriftVal, 33);
    // The placeholder on the design panel.
    QWidget* face = designed->BindCon();
    ASSERT_NE(face, nullptr);
    const QImage shown = face->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, 4)), QColor(0x40, 0x40, 0x40));
  }
  // Saved again, the two media come back with every setting (the window
  // itself adds its page view and sizes the page: no byte comparison here,
  // the command line's save makes that one).
  ASSERT_TRUE(Sys->FOperationObject->ProjectManager->Save());
  // The saved project is read back into fresh objects, so the check does not depend on the
  // window's own state.
  TMediaObjectRegistry registry;
  RegisterMediaObjectClasses(registry);
  TSystemParameter settings;
  TScenePageManager pages(&registry);
  TConsoleProjectDialogs dialogs(false);
  TProjectManager projects(pages, &settings, dialogs);
  ASSERT_FALSE(projects.LoadProject.LoadProject(project).IsRefused());
  TScenePage& page = *pages.CurrentDesignedPage;
  ASSERT_EQ(page.FDesignedObjectList->Count(), 2);
  for (int i = 0; i < 2; ++i) {
    auto* camera =
        dynamic_cast<TMediaObject_Camera*>(page.FDesignedObjectList->Item(i).MediaObject.get());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->CameraDeviceIndex, 3 + i);
    EXPECT_EQ(camera->Left, 20 + 200 * i);
    EXPECT_EQ(camera->SourceImage_BackColor, 0x00FF00);
    EXPECT_EQ(camera->SourceImage_BackColorDriftVal, 33);
    EXPECT_TRUE(camera->EnableVirtualBackground);
    EXPECT_EQ(camera->BackgroundImagePath, picture);
  }
}

TEST_F(CameraWindow, TheKeyingWindowPicksFromThePictureAndHelpKeepsTheEdits) {
  TTSCameraBackMixingParamForm form(nullptr, {TCameraDeviceList::StandIn(0)}, false);
  EXPECT_FALSE(TTSCameraBackMixingParamForm(nullptr, {}, false).Init(0, 0xFF0000, 80));
  // A blue key on a green backdrop keys nothing.
  ASSERT_TRUE(form.Init(0, 0xFF0000, 80));
  form.show();
  const QPoint backdrop(300, 230);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return !form.MixingBMP.isNull() &&
               QColor(form.MixingBMP.pixel(backdrop)) == QColor(0, 255, 0);
      },
      10000));
  // Picked from the live picture: the backdrop goes white within a cycle.
  QTest::mouseClick(form.btnfGettingBackColor, Qt::LeftButton);
  EXPECT_TRUE(form.IfGettingBackColor);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.CameraCon->pixmap().isNull(); }, 5000));
  QTest::mouseClick(form.CameraCon, Qt::LeftButton, {},
                    backdrop + form.CameraCon->contentsRect().topLeft());
  EXPECT_FALSE(form.IfGettingBackColor);
  EXPECT_EQ(form.BackColor, 0x00FF00);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return QColor(form.MixingBMP.pixel(backdrop)) == QColor(Qt::white); }, 3000));
  // Setting the spin box updates BackColorDriftVal straight away.
  form.seBackColorDrift->setValue(12);
  EXPECT_EQ(form.BackColorDriftVal, 12);
  // "帮助" explains and the window stays, with what was set.
  int helps = 0;
  TModalDialogWatcher watcher([&](QWidget* w) {
    if (qobject_cast<TMixingParamHelpForm*>(w)) {
      ++helps;
      EXPECT_EQ(w->windowTitle(), QStringLiteral("抠图参数帮助"));
    }
  });
  // After help, result() is still 0, so the dialog has been neither accepted nor rejected, and the
  // picked colour and drift remain.
  QTest::mouseClick(form.RzButton1, Qt::LeftButton);
  EXPECT_EQ(helps, 1);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.result(), 0);
  EXPECT_EQ(form.BackColor, 0x00FF00);
  EXPECT_EQ(form.seBackColorDrift->value(), 12);
  QTest::mouseClick(form.btnOk, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(CameraWindow, AToleranceOfMinusOnePicksTheCornerAfterTheCameraSettles) {
  TTSCameraBackMixingParamForm form(nullptr, {TCameraDeviceList::StandIn(1)}, false);
  ASSERT_TRUE(form.Init(0, 0, -1));
  form.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.BackColorDriftVal == 80; }, 8000));
  // The second stand-in's corner is its blue backdrop.
  EXPECT_EQ(form.BackColor, 0xFF0000);
  EXPECT_EQ(form.seBackColorDrift->value(), 80);
}

// A preset index selects row 1 without showing a preview; after the selection is cleared, OK still
// returns index 1.
TEST_F(CameraWindow, OkWithNothingSelectedKeepsThePreviousChoice) {
  TSelectCameraDeviceForm form(
      nullptr, {TCameraDeviceList::StandIn(0), TCameraDeviceList::StandIn(1)}, false);
  form.SetCurrentDeviceIndex(1);
  // Preset without a preview.
  EXPECT_EQ(form.lstDevice->currentRow(), 1);
  EXPECT_TRUE(form.pnlPreview->pixmap().isNull());
  form.lstDevice->clearSelection();
  form.show();
  QTest::mouseClick(form.btnOk, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.DeviceIndex(), 1);
}

}  // namespace
