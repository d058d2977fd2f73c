#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QAbstractScrollArea>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>

#include "MediaProbe.h"
#include "ModalDialogs.h"
#include "PrivatePulseAudio.h"
#include "SyntheticMedia.h"
#include "TestHome.h"
#include "WriteFault.h"
#include "business/project/uMyVideoTemplate.h"
#include "business/project/uProjectManager.h"
#include "business/show/uShowCommands.h"
#include "business/show/uShowControl.h"
#include "business/uOperation.h"
#include "common/params/uPublicParameter.h"
#include "common/params/uSystemParameter.h"
#include "common/uPublic.h"
#include "platform/paths/uAppPaths.h"
#include "common/uSystem.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/designed/uFramedMediaObject.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "entity/media/picex/uDesignedMedia_PICEx.h"
#include "entity/media/text/uMediaObject_Text.h"
#include "entity/media/video/uMediaObject_Video.h"
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"
#include "entity/programme/uDesignedObjectManager.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/programme/views/uPageView.h"
#include "entity/programme/views/uPageViewItem.h"
#include "entity/uEntity.h"
#include "forms/uLoadProjectPromptfrm.h"
#include "forms/uMainFormLinks.h"
#include "forms/uMainfrm.h"
#include "forms/uPageViewNotefrm.h"
#include "forms/uPlayVideo_MediaPlayerfrm.h"
#include "layoutbinding/uApplicationEvents.h"
#include "layoutbinding/uCadmyraApplication.h"
#include "layoutbinding/uILayOutConDLL.h"
#include "platform/av/uAsfWriter.h"
#include "platform/av/uUnfinishedRecordings.h"
#include "views/actpanel/uMediaActPanel_PICEx.h"
#include "views/actpanel/uMediaActPanel_Video.h"
#include "views/hqimage/uTsHQImage.h"
#include "views/showpanel/uShowPanelMirror.h"
#include "views/ideedit/uDesignOperation.h"
#include "views/ideedit/uEditMedia.h"
#include "views/ideedit/uSelectMediaControl.h"
#include "views/media/text/uMediaFace_Text.h"
#include "views/property/uPropertyGrid.h"
#include "views/property/uPropertyGridRow.h"
#include "views/startup/uQtTranslations.h"
#include "views/startup/uWindowSystemBuild.h"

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
    TWindowSystemBuild::Build(*Sys, *Form, arguments,
                              [this] { Links = std::make_unique<TMainFormLinks>(*Form); });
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
    ASSERT_NE(page.PageContainer(), nullptr);
    EXPECT_EQ(page.PageContainer()->parentWidget(), Form->pnlDesign);
    EXPECT_EQ(page.PageContainer()->isVisible(), &page == shown) << page.PageName.toStdString();
  }
  int onPanel = 0;
  for (int i = 0; i < shown->FDesignedObjectList->Count(); ++i) {
    TMediaObject* media = shown->FDesignedObjectList->Item(i).MediaObject.get();
    QWidget* con = media && media->DesignedMedia ? media->DesignedMedia->BindCon() : nullptr;
    if (!con) continue;
    ++onPanel;
    EXPECT_EQ(con->parentWidget(), shown->PageContainer());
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
  const std::pair<const char*, bool> buttons[] = {
      {"TMediaObject_Text", true},          {"TMediaObject_ScrollText", true},
      {"TMediaObject_RollText", true},      {"TMediaObject_DateTime", true},
      {"TMediaObject_PIC", true},           {"TMediaObject_PICEx", true},
      {"TMediaObject_Video", true},         {"TMediaObject_Camera", true},
      {"TMediaObject_SoundSpectrum", true}};
  for (const auto& [kind, available] : buttons)
    EXPECT_EQ(Form->findChild<QWidget*>(QLatin1String(kind))->isEnabled(), available) << kind;
  // The show is the pages' show control while the window is linked.
  EXPECT_NE(Pages().ShowControl(), nullptr);
}

TEST_F(ProgramWindow, TheLockBoxAndTheMenuShareOneLock) {
  Start({});
  TLockDesignPanel& lock = *Sys->FDesignObject->EditMedia->LockDesignPanel;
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

// "开始录播" and "停止" as the user clicks them, with the microphone of a
// private sound server: the window reports the recording and its end, and
// the file holds the sound and the pictures.
TEST_F(ProgramWindow, RecordingFromTheWindowWritesAFileThatPlaysCleanly) {
  if (const QString m = MediaProbe::MissingTools({"ffmpeg", "ffprobe"}); !m.isEmpty())
    GTEST_SKIP() << m.toStdString();
  TPrivatePulseAudio pulse;
  QString why;
  if (!pulse.Start(&why)) GTEST_SKIP() << why.toStdString();
  ASSERT_TRUE(pulse.PlayTone(1000));
  Start({WriteTemplate()});
  const QString file = Sys->FPublicObject->FPubParameter->SystemParameter->VideoFile;
  ASSERT_FALSE(file.isEmpty());

  auto click = [this](QAction* action) {
    QWidget* button = Form->tlbFileOperate->widgetForAction(action);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << action->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  };

  click(Form->btnStartRecord);
  EXPECT_EQ(Form->StatusBar1->PanelText(0), QStringLiteral("正在录制视频..."));
  // "停止" comes back once the show has started; then the show runs on.
  QTRY_VERIFY_WITH_TIMEOUT(Form->btnStopRecord->isEnabled(), 20000);
  EXPECT_FALSE(Form->btnStartRecord->isEnabled());
  // The show panel takes the design panel's place: the page's show faces
  // (the opening page's emblem) under the frames being recorded.
  EXPECT_TRUE(Form->pnlShow->isVisible());
  EXPECT_EQ(Form->pnlShow->geometry(), Form->pnlDesign->geometry());
  // Pictures have a show face; the page's pictures all have their files.
  auto showFaces = [this](int* pictures) {
    int faces = 0;
    TScenePage& page = *Pages().CurrentDesignedPage;
    for (int i = 0; i < page.FDesignedObjectList->Count(); ++i) {
      TMediaObject* media = page.FDesignedObjectList->Item(i).MediaObject.get();
      if (!dynamic_cast<TMediaObject_PIC*>(media)) continue;
      ++*pictures;
      faces += media->ShowedMedia != nullptr;
    }
    return faces;
  };
  int pictures = 0;
  EXPECT_EQ(showFaces(&pictures), pictures);
  EXPECT_GE(pictures, 1);
  QTRY_VERIFY_WITH_TIMEOUT(Links->ShowMirror()->FramesPainted() > 10, 10000);
  QTest::qWait(4000);
  click(Form->btnStopRecord);
  QTRY_COMPARE_WITH_TIMEOUT(Form->StatusBar1->PanelText(0),
                            QStringLiteral("录制视频完成: ") + QDir::toNativeSeparators(file),
                            60000);
  EXPECT_TRUE(Form->btnStartRecord->isEnabled());
  EXPECT_FALSE(Form->btnStopRecord->isEnabled());
  EXPECT_FALSE(Form->pnlShow->isVisible()) << "the design panel again";
  pictures = 0;
  EXPECT_EQ(showFaces(&pictures), 0) << "the show faces went";

  double duration = 0, start = 0;
  int audio = 0, video = 0;
  for (const auto& s : MediaProbe::Streams(file, &duration, &start)) {
    audio += s.Type == "audio" && s.Codec == "wmav2";
    video += s.Type == "video" && s.Codec == "wmv2";
  }
  EXPECT_EQ(audio, 1);
  EXPECT_EQ(video, 1);
  EXPECT_GT(duration - start, 3.0) << "the show ran for more than four seconds";
  EXPECT_EQ(MediaProbe::DecodeErrors(file), "");
  const auto samples = MediaProbe::DecodeAudio(file, 8000);
  EXPECT_GT(MediaProbe::ToneShare(samples, 8000, 1000), 0.5) << "the microphone was recorded";

  // "播放视频" now opens the player on that recording.
  QAction* play = nullptr;
  for (QAction* a : Form->tlbFileOperate->actions())
    if (a->text() == QStringLiteral("播放视频")) play = a;
  ASSERT_NE(play, nullptr);
  click(play);
  TPlayVideo_MediaPlayerForm* player = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<TPlayVideo_MediaPlayerForm*>(w); p && p->isVisible()) player = p;
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->windowTitle(), QStringLiteral("视频播放"));
  EXPECT_EQ(player->VideoPath, file);
  EXPECT_EQ(player->MediaType, 0) << "a file, not the live stream";
  player->close();
}

// Without a sound server the window asks whether to record without sound:
// "否" leaves nothing running; "是" records the pictures and says so. A
// second recording keeps the first: it goes to the next numbered file, and
// the status bar says where.
TEST_F(ProgramWindow, WithoutASoundServerTheUserMayRecordAndEarlierRecordingsStay) {
  if (const QString m = MediaProbe::MissingTools({"ffmpeg", "ffprobe"}); !m.isEmpty())
    GTEST_SKIP() << m.toStdString();
  const QByteArray oldServer = qgetenv("PULSE_SERVER");
  qputenv("PULSE_SERVER", "unix:/nonexistent/cadmyra-no-sound-server");
  struct TRestore {
    QByteArray Value;
    ~TRestore() {
      if (Value.isNull())
        qunsetenv("PULSE_SERVER");
      else
        qputenv("PULSE_SERVER", Value);
    }
  } restore{oldServer};
  Start({WriteTemplate()});
  TSystemParameter& settings = *Sys->FPublicObject->FPubParameter->SystemParameter;
  QFile::remove(settings.VideoFile);
  QWidget* startButton = Form->tlbFileOperate->widgetForAction(Form->btnStartRecord);
  QWidget* stopButton = Form->tlbFileOperate->widgetForAction(Form->btnStopRecord);

  QStringList files;
  for (const bool agree : {false, true, true}) {
    SCOPED_TRACE(agree ? "是" : "否");
    QStringList asked;
    TModalDialogWatcher watcher([&](QWidget* dialog) {
      const QString text = dialog->findChild<QLabel*>(QStringLiteral("lblHint"))->text();
      asked << text;
      if (text.contains(QStringLiteral("是否不录声音继续录制")))
        ClickButton(dialog, agree ? QStringLiteral("是") : QStringLiteral("否"));
    });
    QTest::mouseClick(startButton, Qt::LeftButton);
    ASSERT_GE(asked.size(), 1);
    EXPECT_TRUE(asked.first().startsWith(QStringLiteral("无法录制声音"))) << asked.first();
    // Why, in the user's language too.
    EXPECT_TRUE(asked.first().contains(QStringLiteral("声音服务没有运行"))) << asked.first();
    if (!agree) {
      EXPECT_EQ(Pages().ShowControl()->PlayState(), TPlayState::Stopped);
      EXPECT_TRUE(Form->btnStartRecord->isEnabled());
      continue;
    }
    EXPECT_EQ(Form->StatusBar1->PanelText(0), QStringLiteral("正在录制视频... (没有声音)"));
    files << settings.VideoFile;
    QTRY_VERIFY_WITH_TIMEOUT(Form->btnStopRecord->isEnabled(), 20000);
    QTest::qWait(2500);
    QTest::mouseClick(stopButton, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
        Form->StatusBar1->PanelText(0),
        QStringLiteral("录制视频完成: ") + QDir::toNativeSeparators(settings.VideoFile), 60000);
  }
  ASSERT_EQ(files.size(), 2);
  EXPECT_NE(files[0], files[1]);
  EXPECT_TRUE(files[1].endsWith(QStringLiteral("视频2.wmv"))) << files[1].toStdString();
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    int video = 0;
    double duration = 0, start = 0;
    for (const auto& s : MediaProbe::Streams(file, &duration, &start))
      video += s.Type == "video" && s.Codec == "wmv2";
    EXPECT_EQ(video, 1);
    EXPECT_GT(duration - start, 1.5);
    EXPECT_EQ(MediaProbe::DecodeErrors(file), "");
  }
}

TEST_F(ProgramWindow, TheNextStartRepairsWhatAKilledRecordingLeftAndSaysSo) {
  if (const QString m = MediaProbe::MissingTools({"ffmpeg", "ffprobe"}); !m.isEmpty())
    GTEST_SKIP() << m.toStdString();
  // Two seconds recorded, then the program killed: the file as it stood.
  const QString target = Home.file(QStringLiteral("视频7.wmv"));
  QByteArray bytes;
  {
    TAsfWriter writer;
    ASSERT_TRUE(writer.Open(SyntheticMedia::SmallMonoProfile(target)).Ok());
    for (int i = 0; i < 60; ++i) {
      ASSERT_TRUE(
          writer.WriteVideoFrame(SyntheticMedia::MovingSquare(160, 120, i), i * 333333).Ok());
      const auto tone = SyntheticMedia::Tone(32000, 1, 1067, 440, i * 1067);
      ASSERT_TRUE(writer.WriteAudio(tone.data(), 1067, 0).Ok());
    }
    QFile file(writer.RecordingFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    bytes = file.readAll();
  }
  QFile::remove(target);
  const QString unfinished = target + QStringLiteral(".recording");
  {
    QFile file(unfinished);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  ASSERT_FALSE(
      TUnfinishedRecordings::Add(TUnfinishedRecordings::DefaultFolder(), unfinished, target)
          .isEmpty());

  QStringList told;
  TModalDialogWatcher watcher([&](QWidget* dialog) {
    if (auto* hint = dialog->findChild<QLabel*>(QStringLiteral("lblHint"))) told << hint->text();
  });
  Start({WriteTemplate()});
  QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, 60000);
  EXPECT_TRUE(told[0].contains(QStringLiteral("已修复"))) << told[0].toStdString();
  EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(target))) << told[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(unfinished));
  double duration = 0, start = 0;
  ASSERT_EQ(MediaProbe::Streams(target, &duration, &start).size(), 2u);
  EXPECT_NEAR(duration - start, 2.0, 0.5);
  EXPECT_EQ(MediaProbe::DecodeErrors(target), "");
}

TEST_F(ProgramWindow, NewMediaStandApartAndANewTextIsReadyToMove) {
  Start({WriteTemplate()});
  TModalDialogWatcher dialogs([](QWidget* dialog) {
    if (auto* edit = dialog->findChild<QPlainTextEdit*>(QStringLiteral("edtText"))) {
      edit->setPlainText(QStringLiteral("新的文字"));
      ClickButton(dialog, QStringLiteral("确定"));
    }
  });
  auto* button = Form->findChild<QWidget*>(QStringLiteral("TMediaObject_Text"));
  ASSERT_NE(button, nullptr);
  TScenePage& page = *Pages().CurrentDesignedPage;
  QList<QPoint> corners;
  for (int i = 0; i < 3; ++i) {
    const int before = page.FDesignedObjectList->Count();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(page.FDesignedObjectList->Count(), before + 1);
    auto* text =
        dynamic_cast<TMediaObject_Text*>(page.FDesignedObjectList->Item(before).MediaObject.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text, QStringLiteral("新的文字"));
    corners << QPoint(text->Left, text->Top);
    auto* face = dynamic_cast<TMediaFace_Text*>(text->DesignedMedia->Face());
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->TSText()->IsEditing()) << "a new text starts as a picture";
    EXPECT_EQ(Sys->FEntityObject->DesignedObjectManager()->CurrentMediaObject, text)
        << "and is the one selected";
  }
  EXPECT_EQ(QSet<QPoint>(corners.begin(), corners.end()).size(), 3) << "three places for three";
}

// The project dialogs speak Chinese, and a first save starts in the
// projects folder (made on first use), not where the program was started.
TEST_F(ProgramWindow, TheProjectDialogsStartInTheProjectsFolderWithAChineseFilter) {
  Start({});
  const QString projects = QFileInfo(AppPaths::ProjectsDir()).absoluteFilePath();
  QDir(projects).removeRecursively();
  for (const char* command : {"保存", "打开"}) {
    SCOPED_TRACE(command);
    QString folder;
    QStringList filters;
    TModalDialogWatcher watcher([&](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog) return;
      folder = dialog->directory().absolutePath();
      filters = dialog->nameFilters();
      dialog->reject();
    });
    Form->Action(QString::fromUtf8(command))->trigger();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    EXPECT_EQ(folder, projects);
    EXPECT_EQ(filters, QStringList{QStringLiteral("工程文件(*.cyp)")});
  }
}

// "另存为..." with a name typed without ".cyp" where that project exists:
// the dialog asks before replacing it, and "否" leaves it as it was.
TEST_F(ProgramWindow, SavingUnderATypedNameAsksBeforeReplacingAProject) {
  Start({WriteTemplate()});
  QTemporaryDir dir;
  const QString existing = dir.filePath(QStringLiteral("旧工程.cyp"));
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("an older project");
  }
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replace" : "keep");
    QStringList asked;
    TModalDialogWatcher watcher([&](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog) return;
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(dir.filePath(QStringLiteral("旧工程")));
      // The question comes up inside the dialog's own accept.
      TModalDialogWatcher question([&](QWidget* box) {
        auto* message = qobject_cast<QMessageBox*>(box);
        if (!message) return;
        asked << message->text();
        message->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
      });
      QMetaObject::invokeMethod(dialog, "accept");
    });
    Form->Action(QStringLiteral("另存为..."))->trigger();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    ASSERT_EQ(asked.size(), 1) << "asked once, about the project file";
    EXPECT_TRUE(asked.first().contains(QStringLiteral("旧工程.cyp"))) << asked.first();
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    if (replace)
      EXPECT_NE(bytes, QByteArray("an older project")) << "replaced by the programme";
    else
      EXPECT_EQ(bytes, QByteArray("an older project")) << "kept";
  }
}

QByteArray fileBytes(const QString& FileName) {
  QFile f(FileName);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A save that does not fit on the disk: the window says so on the status
// bar and in a message box, and the project file keeps its bytes.
TEST_F(ProgramWindow, AFailedSaveIsToldAndTheProjectFileKeepsItsBytes) {
  const QString project = WriteTemplate();
  Start({project});
  const QByteArray before = fileBytes(project);
  Pages().AddPage(true);
  QStringList boxes;
  {
    TWriteFault full("short-write");
    TModalDialogWatcher watcher([&](QWidget* w) {
      if (auto* box = qobject_cast<QMessageBox*>(w)) boxes << box->text();
    });
    Form->Action(QStringLiteral("保存"))->trigger();
    QTRY_VERIFY(!QApplication::activeModalWidget());
  }
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.first().startsWith(QStringLiteral("工程文件保存失败：")));
  EXPECT_TRUE(boxes.first().contains(QStringLiteral("磁盘空间不足")));
  EXPECT_EQ(Form->StatusBar1->PanelText(0), boxes.first());
  EXPECT_EQ(fileBytes(project), before);
  // The programme is still the file's, and still unsaved.
  EXPECT_EQ(Sys->FOperationObject->ProjectManager->ProjectFileName(), project);
  EXPECT_TRUE(Sys->FOperationObject->ProjectManager->IsNeedSavingProject());
}

// Pictures of the opening page that cannot be read are told once, in one
// window, when the project opens; not again when the page is painted.
TEST_F(ProgramWindow, UnreadablePicturesAreToldOnceWhenTheProjectOpens) {
  const QString project = WriteTemplate();
  const QString pic = QFileInfo(project).absolutePath() + QStringLiteral("/pic/");
  // The page that opens first is "四季", with two pictures: one is gone,
  // the other is a pipe (which must not be opened: it would block).
  ASSERT_TRUE(QFile::remove(pic + QStringLiteral("春.png")));
  ASSERT_TRUE(QFile::remove(pic + QStringLiteral("秋.png")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pic + QStringLiteral("秋.png")).constData(), 0600), 0);
  QList<QStringList> windows;
  TModalDialogWatcher watcher([&](QWidget* w) {
    auto* form = qobject_cast<TLoadProjectPromptForm*>(w);
    if (!form) return;
    QStringList lines;
    for (int i = 0; i < form->lbPrompt()->count(); ++i) lines << form->lbPrompt()->item(i)->text();
    windows << lines;
    ClickButton(w, QStringLiteral("确定"));
  });
  Start({project});
  QTRY_VERIFY(!QApplication::activeModalWidget());
  Form->repaint();
  QCoreApplication::processEvents();
  ASSERT_EQ(windows.size(), 1);
  QStringList lines = windows.first();
  lines.sort();
  EXPECT_EQ(lines, (QStringList{
                       QStringLiteral("图片文件不存在: ") + pic + QStringLiteral("春.png"),
                       QStringLiteral("图片文件不是普通文件: ") + pic + QStringLiteral("秋.png")}));
}

// A blank programme's page, and every page added to it, is as large as the
// design panel: the background covers the whole recorded frame.
TEST_F(ProgramWindow, NewPagesAreAsLargeAsTheDesignPanel) {
  Start({});
  const TSystemParameter& settings = *Sys->FPublicObject->FPubParameter->SystemParameter;
  const QSize panel(settings.DesignPanelWidth, settings.DesignPanelHeight);
  auto boardSize = [](TScenePage& page) {
    auto* board = static_cast<TMediaObject_WhiteBoard*>(page.MediaObject_WhiteBoard.get());
    return QSize(board->Width, board->Height);
  };
  EXPECT_EQ(boardSize(*Pages().CurrentDesignedPage), panel);
  Pages().AddPage(true);
  EXPECT_EQ(boardSize(*Pages().CurrentDesignedPage), panel);
}

// Several media selected with "全选": the property panel shows their four
// shared rows, empty; a top typed there moves every one of them to it and
// leaves their other values alone.
TEST_F(ProgramWindow, SeveralSelectedMediaShareTheirPositionRows) {
  Start({WriteTemplate()});
  TScenePage& page = *Pages().CurrentDesignedPage;
  std::vector<TFramedMediaObject*> media;
  for (int i = 0; i < page.FDesignedObjectList->Count(); ++i)
    if (auto* m =
            dynamic_cast<TFramedMediaObject*>(page.FDesignedObjectList->Item(i).MediaObject.get()))
      media.push_back(m);
  ASSERT_GE(media.size(), 2u);
  std::vector<QPoint> before;
  for (auto* m : media) before.push_back({m->Left, m->Height});

  Form->Action(QStringLiteral("全选"))->trigger();
  auto* title = Form->findChild<QLabel*>(QStringLiteral("lblPropertyViewTitle"));
  EXPECT_EQ(title->text(), TPropertyGrid::TitleFor(QStringLiteral("多选媒体")));
  TPropertyGridRow* top = Form->cxPropertyView->FindRow(QStringLiteral("顶坐标"));
  ASSERT_NE(top, nullptr);
  for (const char* caption : {"左坐标", "顶坐标", "宽度", "高度"}) {
    TPropertyGridRow* row = Form->cxPropertyView->FindRow(QString::fromUtf8(caption));
    ASSERT_NE(row, nullptr) << caption;
    EXPECT_TRUE(row->ValueString().isEmpty()) << caption << " starts empty";
  }
  ASSERT_NE(top->Editor(), nullptr);
  auto* edit = top->Editor()->findChild<QLineEdit*>();
  if (!edit) edit = qobject_cast<QLineEdit*>(top->Editor());
  ASSERT_NE(edit, nullptr);
  edit->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("123"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  for (std::size_t i = 0; i < media.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(media[i]->Top, 123);
    EXPECT_EQ(media[i]->Left, before[i].x()) << "left alone";
    EXPECT_EQ(media[i]->Height, before[i].y()) << "left alone";
  }
}

// Deleting the page being designed, as the user does from the tree's menu:
// the neighbour shows with its media, and saving and reopening keeps them.
TEST_F(ProgramWindow, DeletingTheCurrentPageShowsTheNeighbourWithItsMedia) {
  const QString project = WriteTemplate();
  Start({project});
  ASSERT_GE(Pages().ScenePageList().Count(), 2);
  // The tree's page node of the page being designed, selected as a right
  // click selects it.
  QTreeWidgetItem* pageNode = Form->tvPageBrowse->currentItem();
  ASSERT_NE(pageNode, nullptr);
  if (pageNode->parent()) pageNode = pageNode->parent();
  Form->tvPageBrowse->setCurrentItem(pageNode);
  QApplication::processEvents();
  QAction* remove = nullptr;
  for (QWidget* w : QApplication::allWidgets())
    if (!remove) remove = w->findChild<QAction*>(QStringLiteral("mniDelete"));
  ASSERT_NE(remove, nullptr) << "the page tree's menu";
  const int pagesBefore = Pages().ScenePageList().Count();
  // The user says yes to the question about the page.
  TModalDialogWatcher yes([](QWidget* dialog) { ClickButton(dialog, QStringLiteral("是")); });
  remove->trigger();
  QApplication::processEvents();
  QApplication::processEvents();
  ASSERT_EQ(Pages().ScenePageList().Count(), pagesBefore - 1);

  TScenePage* neighbour = Pages().CurrentDesignedPage;
  ASSERT_NE(neighbour, nullptr);
  const QString name = neighbour->PageName;
  int withMedia = 0;
  for (int i = 0; i < neighbour->FDesignedObjectList->Count(); ++i) {
    TDesignedMedia* designed =
        neighbour->FDesignedObjectList->Item(i).MediaObject->DesignedMedia.get();
    if (!designed || !designed->BindCon()) continue;
    ++withMedia;
    EXPECT_TRUE(designed->BindCon()->isVisible()) << "media " << i << " of " << name.toStdString();
  }
  ASSERT_GT(withMedia, 0);

  // Saved and reopened, the page still shows them.
  Form->Action(QStringLiteral("保存"))->trigger();
  Links.reset();
  System.reset();
  Form.reset();
  Start({project});
  TScenePage* reopened = nullptr;
  for (int p = 0; p < Pages().ScenePageList().Count(); ++p)
    if (Pages().ScenePageList().Item(p).PageName == name)
      reopened = &Pages().ScenePageList().Item(p);
  ASSERT_NE(reopened, nullptr);
  const int index = reopened->Index();
  Pages().SetPage(index);
  reopened->PageView->ShowView(reopened->PageView->CurrentView
                                   ? reopened->PageView->CurrentView
                                   : &reopened->PageView->FPageViewList.Item(0));
  int visible = 0;
  for (int i = 0; i < reopened->FDesignedObjectList->Count(); ++i) {
    TDesignedMedia* designed =
        reopened->FDesignedObjectList->Item(i).MediaObject->DesignedMedia.get();
    visible += designed && designed->BindCon() && designed->BindCon()->isVisible();
  }
  EXPECT_EQ(visible, withMedia) << "the saved view keeps the page's media";
}

// A media selected in one view, then another view chosen in the tree: the
// property panel goes back to the page instead of editing a media of the
// view left behind.
TEST_F(ProgramWindow, SwitchingViewsLeavesNoStalePropertyPanel) {
  Start({WriteTemplate()});
  TScenePage& page = *Pages().CurrentDesignedPage;
  TPageViewItem* first = page.PageView->CurrentView;
  ASSERT_NE(first, nullptr);
  const QString firstName = first->PageViewName;
  ASSERT_NE(Pages().AddView(&page, true, first), nullptr);
  QTest::qWait(50);
  auto* title = Form->findChild<QLabel*>(QStringLiteral("lblPropertyViewTitle"));

  TDesignedMedia* picture = nullptr;
  for (int i = 0; i < page.FDesignedObjectList->Count() && !picture; ++i) {
    TMediaObject* media = page.FDesignedObjectList->Item(i).MediaObject.get();
    if (media && QLatin1String(media->ClassName()) == QLatin1String("TMediaObject_PIC") &&
        media->DesignedMedia && media->DesignedMedia->BindCon() &&
        media->DesignedMedia->BindCon()->isVisible())
      picture = media->DesignedMedia.get();
  }
  ASSERT_NE(picture, nullptr);
  // As a click on it selects it on the design panel.
  Sys->FDesignObject->EditMedia->SelectMediaControl->SelectMediaOnDesignPanel({picture}, false);
  QTest::qWait(50);
  ASSERT_EQ(title->text(), TPropertyGrid::TitleFor(QStringLiteral("图片")));

  QTreeWidgetItem* firstNode = nullptr;
  for (int t = 0; t < Form->tvPageBrowse->topLevelItemCount(); ++t) {
    QTreeWidgetItem* top = Form->tvPageBrowse->topLevelItem(t);
    if (top->text(0) != page.PageName) continue;
    for (int c = 0; c < top->childCount(); ++c)
      if (top->child(c)->text(0) == firstName) firstNode = top->child(c);
  }
  ASSERT_NE(firstNode, nullptr);
  Form->tvPageBrowse->setCurrentItem(firstNode);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(page.PageView->CurrentView, first);
  EXPECT_EQ(title->text(), TPropertyGrid::TitleFor(QStringLiteral("背景")));
}

// The window's title names the programme and marks changes not yet saved.
TEST_F(ProgramWindow, TheTitleNamesTheProgrammeAndMarksUnsavedChanges) {
  Start({WriteTemplate()});
  QTRY_COMPARE(Form->windowTitle(), QStringLiteral("我的视频 - Cadmyra"));
  TScenePage& page = *Pages().CurrentDesignedPage;
  TFramedMediaObject* media = nullptr;
  for (int i = 0; i < page.FDesignedObjectList->Count() && !media; ++i)
    media = dynamic_cast<TFramedMediaObject*>(page.FDesignedObjectList->Item(i).MediaObject.get());
  ASSERT_NE(media, nullptr);
  media->Left += 10;
  QTRY_COMPARE(Form->windowTitle(), QStringLiteral("我的视频* - Cadmyra"));
  Form->Action(QStringLiteral("保存"))->trigger();
  QTRY_COMPARE(Form->windowTitle(), QStringLiteral("我的视频 - Cadmyra"));
}

// "帮助" opens the help page shipped beside the program in the browser.
TEST_F(ProgramWindow, HelpOpensTheShippedHelpPage) {
  Start({});
  // Stands in for the system's browser: it is shown the page it is given.
  QTextBrowser browser;
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "setSource");
  struct TUnset {
    ~TUnset() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  } unset;
  TModalDialogWatcher dialogs;
  Form->Action(QStringLiteral("Cadmyra  帮助"))->trigger();
  EXPECT_EQ(dialogs.Count(), 0) << "no complaint: the page is there";
  const QString page = browser.source().toLocalFile();
  EXPECT_TRUE(page.endsWith(QStringLiteral("/帮助/index.html"))) << page.toStdString();
  EXPECT_TRUE(QFileInfo(page).isFile());
}

// A picture shown at its own size ("原图大小") may be moved but not resized:
// its handles go grey when the row is chosen and live again when it is left.
TEST_F(ProgramWindow, APictureAtItsOwnSizeCannotBeResizedByItsHandles) {
  Start({WriteTemplate()});
  TScenePage& page = *Pages().CurrentDesignedPage;
  TDesignedMedia* picture = nullptr;
  for (int i = 0; i < page.FDesignedObjectList->Count() && !picture; ++i) {
    TMediaObject* media = page.FDesignedObjectList->Item(i).MediaObject.get();
    if (media && QLatin1String(media->ClassName()) == QLatin1String("TMediaObject_PIC") &&
        media->DesignedMedia && media->DesignedMedia->BindCon() &&
        media->DesignedMedia->BindCon()->isVisible())
      picture = media->DesignedMedia.get();
  }
  ASSERT_NE(picture, nullptr);
  // As a click selects it: in the layout library, then on the property panel.
  ILayOutConDLL& dll = *Sys->FDesignObject->_ILayOutConDLL;
  dll.ClearActiveCon();
  dll.AddActiveCon(picture->BindCon());
  Sys->FDesignObject->EditMedia->SelectMediaControl->SelectMediaOnDesignPanel({picture}, false);
  QApplication::processEvents();
  QWidget* container = picture->BindCon()->parentWidget();
  auto liveHandles = [&] {
    int n = 0;
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      bool isMedia = false;
      for (int i = 0; i < page.FDesignedObjectList->Count(); ++i) {
        TMediaObject* m = page.FDesignedObjectList->Item(i).MediaObject.get();
        isMedia |= m && m->DesignedMedia && m->DesignedMedia->BindCon() == w;
      }
      if (!isMedia && w->isVisible()) ++n;
    }
    return n;
  };
  const int resizable = liveHandles();
  auto choose = [&](const QString& Style) {
    TPropertyGridRow* row = Form->cxPropertyView->FindRow(QStringLiteral("显示样式"));
    ASSERT_NE(row, nullptr);
    auto* combo = qobject_cast<QComboBox*>(row->Editor());
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(Style);
    ASSERT_GE(index, 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    QApplication::processEvents();
  };
  choose(QStringLiteral("原图大小"));
  EXPECT_FALSE(picture->EnabledZoom);
  EXPECT_LT(liveHandles(), resizable);
  choose(QStringLiteral("自动拉伸"));
  EXPECT_TRUE(picture->EnabledZoom);
  EXPECT_EQ(liveHandles(), resizable);
}

// The show the window starts samples the presentation cursor into every
// frame, as the design panel shows it.
TEST_F(ProgramWindow, TheShowsFramesCarryThePresentationCursor) {
  Start({WriteTemplate()});
  TShowCommands* show = Links->ShowCommands();
  ASSERT_NE(show, nullptr);
  ASSERT_NE(show->CursorMedia(), nullptr);
  std::shared_ptr<TShowControl> pipeline = show->Control().RecordingShowControl();
  ASSERT_NE(pipeline, nullptr);
  EXPECT_EQ(pipeline->VideoDrawDC.GetRenderEngine().SampleSet.CursorMedia, show->CursorMedia());
}

TEST_F(ProgramWindow, UnlinkingLeavesTheRecordCommandsUnavailable) {
  Start({});
  Links.reset();
  EXPECT_EQ(Pages().ShowControl(), nullptr);
  EXPECT_FALSE(Form->Action(QStringLiteral("开始录播"))->isEnabled());
  EXPECT_EQ(PageViewNoteForm, nullptr);
}

}  // namespace

namespace {

TEST_F(ProgramWindow, ASlideshowFromTheToolbarShowsItsActionPanelUntilANewProject) {
  Start({});
  QStringList files;
  for (int i = 0; i < 3; ++i) {
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(i * 90, 255, 255));
    files << Home.file(QStringLiteral("slide%1.png").arg(i));
    ASSERT_TRUE(image.save(files.last()));
  }
  // The picture dialog is answered with the three files.
  TModalDialogWatcher watcher([&](QWidget* Dialog) {
    auto* dialog = qobject_cast<QFileDialog*>(Dialog);
    auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!name) return;
    QStringList quoted;
    for (const QString& file : files) quoted << QLatin1Char('"') + file + QLatin1Char('"');
    name->setText(quoted.join(QLatin1Char(' ')));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  TDesignedObject* item = Sys->DesignObject()->CreateMedia(QStringLiteral("TMediaObject_PICEx"));
  ASSERT_NE(item, nullptr);
  auto* designed = dynamic_cast<TDesignedMedia_PICEx*>(item->MediaObject->DesignedMedia.get());
  ASSERT_NE(designed, nullptr);
  ASSERT_EQ(designed->Count(), 3);

  auto* panel = Form->pnlMediaAct->findChild<TMediaActPanel_PICEx*>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->DesignedMedia(), designed);
  EXPECT_EQ(panel->lbMediaPicCount->text(), QStringLiteral("/ 3"));
  QTest::mouseClick(panel->btnNext, Qt::LeftButton);
  EXPECT_EQ(designed->CurrentPicIndex(), 1);
  EXPECT_EQ(panel->edtMediaPicIndex->text(), QStringLiteral("2"));
  // The property panel's automatic-play row follows the panel.
  TPropertyGridRow* autoRow = Form->cxPropertyView->FindRow(QStringLiteral("是否自动播放"));
  ASSERT_NE(autoRow, nullptr);
  EXPECT_EQ(autoRow->ValueString(), QStringLiteral("否"));

  Sys->OperationObject()->ProjectManager->New();
  EXPECT_EQ(Form->pnlMediaAct->findChild<TMediaActPanel_PICEx*>(), nullptr);
}

}  // namespace

// A new programme's panel has the video's proportions, so nothing recorded
// is squashed. A project stored with a panel of other proportions is
// recorded whole between black bars, or stretched when the user asks.
TEST_F(ProgramWindow, RecordingsKeepThePagesProportionsUnlessTheUserStretchesThem) {
  if (const QString m = MediaProbe::MissingTools({"ffmpeg", "ffprobe"}); !m.isEmpty())
    GTEST_SKIP() << m.toStdString();
  TPrivatePulseAudio pulse;
  QString why;
  if (!pulse.Start(&why)) GTEST_SKIP() << why.toStdString();
  Start({WriteTemplate()});
  TSystemParameter& settings = *Sys->FPublicObject->FPubParameter->SystemParameter;
  // Within the 4-pixel rounding of the size calculator.
  EXPECT_NEAR(double(settings.DesignPanelWidth) / settings.DesignPanelHeight,
              double(settings.VideoWidth) / settings.VideoHeight, 0.02)
      << settings.DesignPanelWidth << "×" << settings.DesignPanelHeight << " for "
      << settings.VideoWidth << "×" << settings.VideoHeight;

  // A project made where the panel was 576×480, on its white page.
  settings.DesignPanelWidth = 576;
  settings.DesignPanelHeight = 480;
  settings.DefaultSet();
  Pages().SetPage(1);
  QApplication::processEvents();
  QWidget* startButton = Form->tlbFileOperate->widgetForAction(Form->btnStartRecord);
  QWidget* stopButton = Form->tlbFileOperate->widgetForAction(Form->btnStopRecord);
  QTemporaryDir stills;
  // The grey of the left and right edges and of the middle, on the middle
  // row of a frame a second in.
  auto record = [&](const char* still, QImage* frame) {
    QTest::mouseClick(startButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(Form->btnStopRecord->isEnabled(), 20000);
    QTest::qWait(2000);
    QTest::mouseClick(stopButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        Form->StatusBar1->PanelText(0).startsWith(QStringLiteral("录制视频完成")), 60000);
    const QString png = stills.filePath(QLatin1String(still));
    EXPECT_TRUE(MediaProbe::Run(
        "ffmpeg", {"-v", "error", "-ss", "1", "-i", settings.VideoFile, "-frames:v", "1", png},
        nullptr));
    *frame = QImage(png);
  };
  QImage kept;
  record("kept.png", &kept);
  // The encoder gets the video size rounded to a multiple of 4.
  ASSERT_NEAR(kept.width(), settings.VideoWidth, 3);
  ASSERT_NEAR(kept.height(), settings.VideoHeight, 3);
  const int row = kept.height() / 2;
  // 576×480 into 550×320 is 384×320 between 83-pixel bars.
  EXPECT_LT(qGray(kept.pixel(20, row)), 40) << "a bar on the left";
  EXPECT_LT(qGray(kept.pixel(kept.width() - 20, row)), 40) << "a bar on the right";
  // Near the bottom the page is white from edge to edge.
  const int low = kept.height() - 20;
  EXPECT_GT(qGray(kept.pixel(kept.width() / 2, low)), 200) << "the white page between them";
  EXPECT_GT(qGray(kept.pixel(90, low)), 200);

  QAction* stretch = Form->findChild<QAction*>(QStringLiteral("mnuStretchVideo"));
  ASSERT_NE(stretch, nullptr);
  EXPECT_FALSE(stretch->isChecked());
  stretch->trigger();
  EXPECT_TRUE(settings.StretchVideo);
  QImage stretched;
  record("stretched.png", &stretched);
  ASSERT_FALSE(stretched.isNull());
  EXPECT_GT(qGray(stretched.pixel(3, low)), 200) << "the page reaches the edge";
  EXPECT_GT(qGray(stretched.pixel(stretched.width() - 4, low)), 200);
  // The choice is kept for the next start.
  TSystemParameter reread;
  reread.FileIniPath = settings.FileIniPath;
  reread.Load();
  EXPECT_TRUE(reread.StretchVideo);
}

// The background's width is the whole programme's page size: a size that
// would hide media is asked about first ("否" keeps everything), and a
// size the user accepts shows at once, so reopening the saved project
// brings no surprise.
TEST_F(ProgramWindow, ABackgroundSizeThatHidesMediaIsAskedAboutAndShowsAtOnce) {
  const QString project = WriteTemplate();
  Start({project});
  TSystemParameter& settings = *Sys->FPublicObject->FPubParameter->SystemParameter;
  const QSize before(settings.DesignPanelWidth, settings.DesignPanelHeight);
  ASSERT_EQ(Form->pnlDesign->size(), before);
  auto typeWidth = [this](const QString& value) {
    TPropertyGridRow* width = Form->cxPropertyView->FindRow(QStringLiteral("宽度"));
    ASSERT_NE(width, nullptr);
    auto* edit = width->Editor()->findChild<QLineEdit*>();
    if (!edit) edit = qobject_cast<QLineEdit*>(width->Editor());
    ASSERT_NE(edit, nullptr);
    // The answered question leaves no window active.
    QApplication::setActiveWindow(Form.get());
    edit->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    edit->selectAll();
    QTest::keyClicks(edit, value);
    QTest::keyClick(edit, Qt::Key_Return);
  };

  for (const bool agree : {false, true}) {
    SCOPED_TRACE(agree ? "是" : "否");
    QStringList asked;
    TModalDialogWatcher watcher([&](QWidget* dialog) {
      asked << dialog->findChild<QLabel*>(QStringLiteral("lblHint"))->text();
      ClickButton(dialog, agree ? QStringLiteral("是") : QStringLiteral("否"));
    });
    typeWidth(QStringLiteral("200"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("超出画面"))) << asked[0];
    if (!agree) {
      EXPECT_EQ(QSize(settings.DesignPanelWidth, settings.DesignPanelHeight), before);
      EXPECT_EQ(Form->pnlDesign->size(), before);
      EXPECT_EQ(Form->cxPropertyView->FindRow(QStringLiteral("宽度"))->DisplayText(),
                QString::number(before.width()));
    }
  }
  // Accepted: the panel and the page's background take the new size now.
  const QSize small(settings.DesignPanelWidth, settings.DesignPanelHeight);
  EXPECT_EQ(small.width(), 200);
  EXPECT_EQ(Form->pnlDesign->size(), small);
  const auto& board =
      static_cast<TMediaObject_WhiteBoard&>(*Pages().CurrentDesignedPage->MediaObject_WhiteBoard);
  EXPECT_EQ(QSize(board.Width, board.Height), small);

  Form->Action(QStringLiteral("保存"))->trigger();
  Links.reset();
  System.reset();
  Form.reset();
  Start({project});
  EXPECT_EQ(Form->pnlDesign->size(), small) << "reopened as it was saved";
}

// A right click on a text brings the design pop-up (so 对齐 reaches a text);
// while the text is being edited, its own edit menu speaks Chinese. A plain
// arrow key moves nothing and tells which keys do.
TEST_F(ProgramWindow, RightClickOnATextAndPlainArrowsSpeakTheDesignersLanguage) {
  // Qt's own texts in Chinese, as the program loads them at start.
  std::unique_ptr<QTranslator> chinese(TQtTranslations::Install(*QCoreApplication::instance()));
  if (!chinese) GTEST_SKIP() << "qtbase_zh_CN.qm is not installed";
  struct TRemove {
    QTranslator* Translator;
    ~TRemove() { QCoreApplication::removeTranslator(Translator); }
  } remove{chinese.get()};
  Start({WriteTemplate()});
  TScenePage& page = *Pages().CurrentDesignedPage;
  TMediaObject_Text* text = nullptr;
  for (int i = 0; i < page.FDesignedObjectList->Count() && !text; ++i)
    text = dynamic_cast<TMediaObject_Text*>(page.FDesignedObjectList->Item(i).MediaObject.get());
  ASSERT_NE(text, nullptr);
  auto* face = dynamic_cast<TMediaFace_Text*>(text->DesignedMedia->Face());
  ASSERT_NE(face, nullptr);
  QWidget* picture = face->TSText();
  const QPoint middle = picture->rect().center();
  auto closePopups = [] {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  };

  // What the window system sends on a right click (QTest's clicks do not
  // make one on every platform).
  auto rightClick = [](QWidget* widget, QPoint at) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    QApplication::processEvents();
  };
  rightClick(picture, middle);
  EXPECT_EQ(QApplication::activePopupWidget(), Form->pmDesign) << "the design pop-up";
  closePopups();

  QTest::mouseDClick(picture, Qt::LeftButton, {}, middle);
  QApplication::processEvents();
  ASSERT_TRUE(face->TSText()->IsEditing());
  QWidget* memo = QApplication::focusWidget();
  ASSERT_NE(memo, nullptr);
  QWidget* target = memo;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(memo)) target = area->viewport();
  rightClick(target, target->rect().center());
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr) << "the editor's own menu";
  QStringList captions;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) captions << a->text();
  EXPECT_FALSE(captions.join(' ').contains(QStringLiteral("Undo"))) << captions.join(' ');
  EXPECT_TRUE(captions.join(' ').contains(QStringLiteral("复制"))) << captions.join(' ');
  closePopups();
  face->TSText()->OnMemoExit();

  Form->pnlDesign->setFocus();
  const QPoint place(text->Left, text->Top);
  QTest::keyClick(Form->pnlDesign, Qt::Key_Right);
  EXPECT_EQ(QPoint(text->Left, text->Top), place);
  EXPECT_TRUE(Form->StatusBar1->PanelText(0).contains(QStringLiteral("Shift+方向键")))
      << Form->StatusBar1->PanelText(0);
}

// The page's background always covers the design panel: a panel that takes
// another size (a project of another size, opened into a window whose
// panel had the default one) takes the current page's background with it,
// and the background's rows say so.
TEST_F(ProgramWindow, ThePagesBackgroundFollowsTheDesignPanelsSize) {
  Start({WriteTemplate()});
  TSystemParameter& settings = *Sys->FPublicObject->FPubParameter->SystemParameter;
  settings.DesignPanelHeight = 300;
  settings.DefaultSet();
  QApplication::processEvents();
  EXPECT_EQ(Form->pnlDesign->height(), 300);
  const auto& board =
      static_cast<TMediaObject_WhiteBoard&>(*Pages().CurrentDesignedPage->MediaObject_WhiteBoard);
  EXPECT_EQ(QSize(board.Width, board.Height), QSize(settings.DesignPanelWidth, 300));
  TPropertyGridRow* height = Form->cxPropertyView->FindRow(QStringLiteral("高度"));
  ASSERT_NE(height, nullptr);
  EXPECT_EQ(height->DisplayText(), QStringLiteral("300"));
}

// "影片" asks for video files in Chinese and puts the video on the page with
// its first picture and its panel; its drop-down item asks for an address.
TEST_F(ProgramWindow, TheVideoCommandsPutVideosOnThePage) {
  if (const QString m = MediaProbe::MissingTools({"ffmpeg"}); !m.isEmpty())
    GTEST_SKIP() << m.toStdString();
  const QString clip = Home.file(QStringLiteral("红色.mkv"));
  ASSERT_TRUE(MediaProbe::Run(
      "ffmpeg",
      {"-v", "error", "-f", "lavfi", "-i", "color=c=red:s=160x120:r=25:d=1", "-c:v", "ffv1", clip},
      nullptr, nullptr, 60000));
  Start({});
  auto videosOnPage = [this] {
    QList<TMediaObject_Video*> videos;
    TDesignedObjectList& list = *Pages().CurrentDesignedPage->FDesignedObjectList;
    for (int i = 0; i < list.Count(); ++i)
      if (auto* video = dynamic_cast<TMediaObject_Video*>(list.Item(i).MediaObject.get()))
        videos << video;
    return videos;
  };
  QStringList filters;
  TModalDialogWatcher watcher([&](QWidget* Dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(Dialog)) {
      filters = files->nameFilters();
      auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(clip);
      QMetaObject::invokeMethod(files, "accept");
    } else if (auto* address = qobject_cast<QInputDialog*>(Dialog)) {
      EXPECT_EQ(address->windowTitle(), QStringLiteral("网络视频播放"));
      EXPECT_EQ(address->labelText(), QStringLiteral("请输入网络视频播放地址:"));
      address->setTextValue(QStringLiteral("mms://127.0.0.1:8080"));
      ClickButton(address, QStringLiteral("确定"));
    }
  });
  auto* button = Form->findChild<QToolButton*>(QStringLiteral("TMediaObject_Video"));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
  ASSERT_EQ(videosOnPage().size(), 1);
  ASSERT_FALSE(filters.isEmpty());
  EXPECT_TRUE(filters.first().startsWith(QStringLiteral("视频文件 (")));
  TMediaObject_Video* video = videosOnPage().first();
  ASSERT_EQ(video->VideoFilesList.Count(), 1);
  EXPECT_EQ(video->VideoFilesList.Item(0).VideoPath, clip);
  // Its face shows the first picture; its panel names the file.
  QWidget* face = video->DesignedMedia->BindCon();
  ASSERT_NE(face, nullptr);
  QCoreApplication::processEvents();
  const QColor centre = face->grab().toImage().pixelColor(face->rect().center());
  EXPECT_TRUE(centre.red() > 230 && centre.green() < 20 && centre.blue() < 20)
      << centre.name().toStdString();
  auto* panel = Form->pnlMediaAct->findChild<TMediaActPanel_Video*>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->cbVideoFile->currentText(), QStringLiteral("1)  红色.mkv"));

  QAction* url = Form->findChild<QAction*>(QStringLiteral("TMediaObject_Video_URL"));
  ASSERT_NE(url, nullptr);
  ASSERT_TRUE(url->isEnabled());
  url->trigger();
  ASSERT_EQ(videosOnPage().size(), 2);
  TMediaObject_Video* network = videosOnPage().last();
  ASSERT_EQ(network->VideoFilesList.Count(), 1);
  EXPECT_EQ(network->VideoFilesList.Item(0).VideoPath, QStringLiteral("mms://127.0.0.1:8080"));
  EXPECT_EQ(network->VideoFilesList.Item(0).MediaType, 1);
  EXPECT_EQ(network->FMediaTag, 1);
}
