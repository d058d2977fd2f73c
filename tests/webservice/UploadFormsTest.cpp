// The upload windows and cadmyra-cli upload, driven as a user drives them,
// against the reference service.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "ModalDialogs.h"
#include "TestHome.h"
#include "ServiceTest.h"
#include "common/params/uSystemParameter.h"
#include "forms/uInputChannelSummaryfrm.h"
#include "forms/uSelectUploadTVFilefrm.h"
#include "forms/uUploadTVFileManagementfrm.h"
#include "forms/uUploadTVFilefrm.h"
#include "views/dialogs/uMessageDlgForm.h"

namespace {

// Adds to TServiceTest a temporary folder and helpers that seed uploads, read and select rows of
// the management list, and answer message dialogs.
class UploadForms : public TServiceTest {
 protected:
  void UploadNamed(const QStringList& Names) {
    for (const QString& name : Names) {
      // Each name becomes a 100-byte file uploaded with the name as its subject. An ASSERT inside
      // this helper only returns from the helper, so a failed upload does not by itself stop the
      // calling test.
      Client().SetUploadParameters({MakeUploadFile(Dir.filePath(name), 100), 320, 240, 0, name});
      ASSERT_TRUE(Client().Upload({}).Ok);
    }
  }
  // The subjects the list shows, top down.
  static QStringList Shown(const TUploadTVFileManagementForm& Form) {
    QStringList rows;
    // Each row reads as column 0 and column 2 joined by a colon, e.g. "1:C", so one comparison
    // checks both position and subject.
    for (int i = 0; i < Form.lvVideos->topLevelItemCount(); ++i)
      rows << Form.lvVideos->topLevelItem(i)->text(0) + QLatin1Char(':') +
                  Form.lvVideos->topLevelItem(i)->text(2);
    return rows;
  }
  static void Select(TUploadTVFileManagementForm& Form, std::initializer_list<int> Rows) {
    // Clears first so that exactly the given rows end up selected.
    Form.lvVideos->clearSelection();
    for (int row : Rows) Form.lvVideos->topLevelItem(row)->setSelected(true);
  }

  // Answers the program's message dialogs: "是" to questions, "确定" to
  // notices; keeps their texts.
  std::function<void(QWidget*)> Answer(QStringList& Texts) {
    // Texts is captured by reference, so the caller's list must outlive every use of the returned
    // function.
    return [&Texts](QWidget* w) {
      if (auto* message = qobject_cast<TMessageDlgForm*>(w)) {
        Texts << message->lblHint()->text();
        // A visible yes button marks a question; any other message dialog is closed through btnNo.
        if (message->btnYes()->isVisible())
          message->btnYes()->click();
        else
          message->btnNo()->click();
      }
    };
  }

  TTestHome Home;
  // Holds the generated files and recordings, which are removed together with the fixture.
  QTemporaryDir Dir;
};

// "上传视频": the recording named in the settings with its size against the
// free space; a subject too long is refused; "下一步" uploads it in the
// progress window and keeps the category and subject.
TEST_F(UploadForms, TheSelectionRefusesALongSubjectThenUploadsTheRecording) {
  Start();
  // MakeRecording runs ffmpeg; an empty path means it failed, and the test stops there.
  const QString file = MakeRecording(Dir.filePath(QStringLiteral("视频1.wmv")));
  ASSERT_FALSE(file.isEmpty());
  TSystemParameter params;
  params.WebAddress = Service->Url();
  params.VideoFile = file;
  params.ChannelCategoryIndex = 3;
  // 51 characters, one more than the 50 allowed, so the first "下一步" must be refused.
  params.ChannelSummary = QString(51, QChar(0x4e2d));
  TSelectUploadTVFileForm form(*Web, params);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("上传视频"));
  form.show();
  // Polls for up to 15 s until the form reports ready before any field is checked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.IsReady(); }, 15000));
  EXPECT_EQ(form.cbCategory->count(), 5);
  EXPECT_EQ(form.cbCategory->currentIndex(), 3);
  EXPECT_EQ(form.edtFile->text(), file);
  EXPECT_TRUE(form.lblSize->text().startsWith(QStringLiteral("视频文件大小:")))
      << form.lblSize->text().toStdString();
  // With nothing uploaded yet, the free space shown is the full 1024.00M.
  EXPECT_TRUE(form.lblSize->text().endsWith(QStringLiteral("(可用上传视频空间:1024.00M)")));

  QStringList texts;
  QString progressResult;
  // Every modal dialog passes through here: the progress window is handled inline and all others
  // go to Answer.
  TModalDialogWatcher watcher([&](QWidget* w) {
    if (auto* progress = qobject_cast<TUploadTVFileForm*>(w)) {
      EXPECT_EQ(progress->windowTitle(), QStringLiteral("正在上传视频"));
      // Runs while the progress dialog is open modally. It waits up to 60 s for btnOK to appear at
      // the end of the upload, then records the result and closes the dialog.
      EXPECT_TRUE(QTest::qWaitFor([&] { return progress->btnOK->isVisible(); }, 60000));
      progressResult = progress->lblResult->text();
      QTest::mouseClick(progress->btnOK, Qt::LeftButton);
      return;
    }
    Answer(texts)(w);
  });
  QTest::mouseClick(form.btnNext, Qt::LeftButton);
  // Exactly one message is expected, the subject refusal, and the service must have stored
  // nothing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return texts.size() == 1; }, 5000));
  EXPECT_EQ(texts[0], QStringLiteral("主题不能超过50个字!"));
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(Service->UploadedVideos().isEmpty());

  form.edtSummary->clear();
  // Chinese arrives through the input method, as a committed string.
  QInputMethodEvent typed;
  typed.setCommitString(QStringLiteral("我的第一个节目"));
  QApplication::sendEvent(form.edtSummary, &typed);
  QTest::mouseClick(form.btnNext, Qt::LeftButton);
  // The selection form hides only after the progress window has closed with its result recorded.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible() && !progressResult.isEmpty(); }, 60000));
  EXPECT_EQ(progressResult, QStringLiteral("上传视频完成!"));
  EXPECT_TRUE(form.IsUploaded());
  ASSERT_EQ(Service->UploadedVideos().size(), 1);
  // The stored copy must match the recording byte for byte, checked by MD5.
  EXPECT_EQ(Md5(Service->UploadedVideos()[0]), Md5(file));
  const auto list = Client().GetUploadFileList();
  ASSERT_EQ(list.Value.size(), 1u);
  EXPECT_EQ(list.Value[0].ChannelSummary, QStringLiteral("我的第一个节目"));
  // Category index 3 must come back from the service with the title "体育".
  EXPECT_EQ(list.Value[0].CategoryTitle, QStringLiteral("体育"));
  // A fresh TSystemParameter is expected to hold the subject and category the form kept.
  const TSystemParameter saved;
  EXPECT_EQ(saved.ChannelSummary, QStringLiteral("我的第一个节目"));
  EXPECT_EQ(saved.ChannelCategoryIndex, 3);
}

// A failed upload offers "重试", which sends the file again, once.
TEST_F(UploadForms, TheProgressWindowRetriesAFailedUpload) {
  // The service starts with a fault on UploadEC2 so that the first attempt fails; the file is 2
  // MiB plus 5 bytes.
  Start({QStringLiteral("--fault"), QStringLiteral("UploadEC2=fault@2")});
  const QString file = MakeUploadFile(Dir.filePath(QStringLiteral("v.wmv")), 2 * 1048576 + 5);
  Client().SetUploadParameters({file, 320, 240, 0, QStringLiteral("重试")});
  TUploadTVFileForm form(Client(), QStringLiteral("http://example.invalid/channel"));
  form.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.btnOK->isVisible(); }, 30000));
  EXPECT_TRUE(form.lblResult->text().startsWith(QStringLiteral("上传视频失败,请重试!")));
  EXPECT_EQ(form.btnOK->text(), QStringLiteral("重试"));
  EXPECT_FALSE(form.btnCancel->isVisible());
  EXPECT_FALSE(form.lblBrowse->isVisible());
  // After the failure, no partial pieces or temporary copies are left in the upload store.
  EXPECT_TRUE(Service->UploadFiles().isEmpty());

  QTest::mouseClick(form.btnOK, Qt::LeftButton);
  // Right after the retry click the cancel button is back, meaning the upload restarted.
  EXPECT_TRUE(form.btnCancel->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.btnOK->isVisible(); }, 30000));
  EXPECT_EQ(form.lblResult->text(), QStringLiteral("上传视频完成!"));
  EXPECT_EQ(form.btnOK->text(), QStringLiteral("确定"));
  EXPECT_TRUE(form.lblBrowse->isVisible());
  EXPECT_TRUE(form.IsUploadSucceed());
  // value(0) gives an empty path when no video was stored, and Md5 of that is empty, so a missing
  // upload fails the comparison instead of crashing.
  EXPECT_EQ(Md5(Service->UploadedVideos().value(0)), Md5(file));
  QTest::mouseClick(form.btnOK, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

// "取消" during a call the service holds up closes the window at once
// and leaves nothing of the upload on the service.
TEST_F(UploadForms, CancellingTheProgressWindowStopsTheUploadAndCleansUp) {
  // The delay fault holds the service up on UploadEC2, keeping the upload in progress while the
  // test cancels.
  Start({QStringLiteral("--fault"), QStringLiteral("UploadEC2=delay@2")});
  const QString file = MakeUploadFile(Dir.filePath(QStringLiteral("v.wmv")), 3 * 1048576);
  Client().SetUploadParameters({file, 320, 240, 0, QStringLiteral("取消")});
  TUploadTVFileForm form(Client(), QString());
  form.show();
  // Waits until the log shows two UploadEC2 calls, so the cancel lands in the middle of the
  // upload.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Service->Calls().count(QStringLiteral("UploadTVFileService.UploadEC2")) == 2; },
      15000));
  EXPECT_TRUE(form.IsUploading());
  EXPECT_TRUE(form.pbUpload->isVisible());
  QTest::mouseClick(form.btnCancel, Qt::LeftButton);
  // Checked right after the click with no waiting: cancelling must close the window at once.
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.IsUploadSucceed());
  // Cleanup must go through DeleteUploadTempFile and leave the upload store empty.
  EXPECT_TRUE(Service->Calls().contains(QStringLiteral("UploadTVFileService.DeleteUploadTempFile")));
  EXPECT_TRUE(Service->UploadFiles().isEmpty());
}

// "管理上传视频": moves that cannot move do nothing, deletions free space,
// a retitled row keeps its video; "确定" sends the rows in their order with
// the first row highest, and an emptied list is a clearing.
TEST_F(UploadForms, TheManagementWindowEditsAndSavesTheChannelsList) {
  Start();
  // Uploaded in the order A, B, C; the list shows the newest first.
  UploadNamed({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  QStringList texts;
  TModalDialogWatcher watcher([&](QWidget* w) {
    if (auto* subject = qobject_cast<TInputChannelSummaryForm*>(w)) {
      EXPECT_EQ(subject->Text(), QStringLiteral("B"));
      subject->edtSummary->setText(QStringLiteral("新的主题"));
      QTest::mouseClick(subject->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
      return;
    }
    Answer(texts)(w);
  });
  {
    TUploadTVFileManagementForm form(Client());
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.IsLoading(); }, 15000));
    EXPECT_EQ(Shown(form), (QStringList{"1:C", "2:B", "3:A"}));
    EXPECT_EQ(form.lblTotal->text(), QStringLiteral("总上传空间:1024 M"));
    // The first two rows must carry these two different background colours.
    EXPECT_EQ(form.lvVideos->topLevelItem(0)->background(0).color(), QColor(254, 227, 222));
    EXPECT_EQ(form.lvVideos->topLevelItem(1)->background(0).color(), QColor(221, 227, 251));

    Select(form, {0, 1});
    // With the top row selected, moving up does nothing, not even for the other selected row.
    QTest::mouseClick(form.btnUp, Qt::LeftButton);
    EXPECT_EQ(Shown(form), (QStringList{"1:C", "2:B", "3:A"}));
    Select(form, {1});
    QTest::mouseClick(form.btnUp, Qt::LeftButton);
    EXPECT_EQ(Shown(form), (QStringList{"1:B", "2:C", "3:A"}));
    Select(form, {0, 1});
    // Down moves the selected rows as a block: from B, C, A, selecting rows 0 and 1 and moving
    // down gives A, B, C.
    QTest::mouseClick(form.btnDown, Qt::LeftButton);
    EXPECT_EQ(Shown(form), (QStringList{"1:A", "2:B", "3:C"}));
    Select(form, {0});
    QTest::mouseClick(form.btnDelete, Qt::LeftButton);
    EXPECT_EQ(Shown(form), (QStringList{"1:B", "2:C"}));
    // With two 100-byte files left, the free space must read 1023.99 M, against 1024.00 M once the
    // list is emptied later.
    EXPECT_EQ(form.lblAllow->text(), QStringLiteral("可用上传空间:1023.99 M"));
    Select(form, {0});
    // btnSummary opens the subject dialog, which the watcher checks holds B and then fills with
    // the new subject.
    QTest::mouseClick(form.btnSummary, Qt::LeftButton);
    EXPECT_EQ(Shown(form), (QStringList{"1:新的主题", "2:C"}));

    // Cleared so that only the calls made by saving are checked.
    Service->ClearCalls();
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 15000));
    // Saving asks a confirmation question and then shows a success notice, both answered by
    // Answer.
    EXPECT_EQ(texts, (QStringList{"是否确定进行修改操作?", "修改操作成功!"}));
    EXPECT_TRUE(Service->Calls().contains(QStringLiteral("UploadTVFileService.SetUploadFileList")));
  }
  const auto list = Client().GetUploadFileList();
  ASSERT_EQ(list.Value.size(), 2u);
  EXPECT_EQ(list.Value[0].ChannelSummary, QStringLiteral("新的主题"));
  // The first row gets the highest FileIndex: with two rows, 2 and then 1.
  EXPECT_EQ(list.Value[0].FileIndex, 2);
  EXPECT_EQ(list.Value[1].ChannelSummary, QStringLiteral("C"));
  EXPECT_EQ(list.Value[1].FileIndex, 1);
  // The deleted row's video is gone from the store, leaving two of the three.
  EXPECT_EQ(Service->UploadedVideos().size(), 2);

  texts.clear();
  {
    TUploadTVFileManagementForm form(Client());
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.IsLoading(); }, 15000));
    // btnClear empties the list in the window only; nothing is sent before btnOK.
    QTest::mouseClick(form.btnClear, Qt::LeftButton);
    EXPECT_TRUE(Shown(form).isEmpty());
    EXPECT_EQ(form.lblAllow->text(), QStringLiteral("可用上传空间:1024.00 M"));
    Service->ClearCalls();
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 15000));
    EXPECT_TRUE(Service->Calls().contains(QStringLiteral("UploadTVFileService.ClearUploadFile")));
    // An emptied list must be saved through ClearUploadFile alone, not as an empty
    // SetUploadFileList.
    EXPECT_FALSE(Service->Calls().contains(QStringLiteral("UploadTVFileService.SetUploadFileList")));
  }
  EXPECT_TRUE(Client().GetUploadFileList().Value.empty());
  EXPECT_TRUE(Service->UploadedVideos().isEmpty());
}

// cadmyra-cli upload: a progress line per step and the file in the
// channel; each refusal one clear line and a non-zero exit.
TEST_F(UploadForms, TheCommandLineUploadsWithProgressAndRefusesWithOneLine) {
  Start();
  const QString file = MakeRecording(Dir.filePath(QStringLiteral("节目.wmv")));
  ASSERT_FALSE(file.isEmpty());
  // Random bytes under a .wmv name, for the case of a file that cannot be read as a video.
  const QString notVideo = MakeUploadFile(Dir.filePath(QStringLiteral("noise.wmv")), 1000);
  // A second service started with --quota-mb 0, so an upload to it must be refused for lack of
  // space.
  TReferenceService small({QStringLiteral("--quota-mb"), QStringLiteral("0")});
  ASSERT_TRUE(small.Start());
  const struct {
    const char* Case;
    QString Service;
    QStringList Arguments;
    QByteArray Password;
    int Exit;
    QString Says;
  } cases[] = {
      {"upload", Service->Url(), {file, QStringLiteral("--summary"), QStringLiteral("命令行上传")},
       kUploadPassword.toUtf8(), 0, QStringLiteral("上传视频完成: ")},
      {"missing", Service->Url(), {Dir.filePath(QStringLiteral("none.wmv"))},
       kUploadPassword.toUtf8(), 1, QStringLiteral("请选择上传的视频文件!")},
      {"no video", Service->Url(), {notVideo}, kUploadPassword.toUtf8(), 1,
       QStringLiteral("不是能读出图像大小的视频文件")},
      {"long subject", Service->Url(), {file, QStringLiteral("--summary"), QString(51, QChar(0x4e2d))},
       kUploadPassword.toUtf8(), 1, QStringLiteral("主题不能超过50个字!")},
      {"wrong password", Service->Url(), {file}, "nope", 1,
       QStringLiteral("登录失败,请检查帐号和密码!")},
      {"no space", small.Url(), {file}, kUploadPassword.toUtf8(), 1,
       QStringLiteral("超过可用上传空间")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    QProcess cli;
    cli.start(QStringLiteral(CADMYRA_CLI_PATH),
              QStringList{QStringLiteral("upload")} + c.Arguments +
                  QStringList{QStringLiteral("--service"), c.Service, QStringLiteral("--user"),
                              kUploadUser});
    ASSERT_TRUE(cli.waitForStarted(10000));
    // The password goes on stdin followed by a newline, and closing the channel ends the input.
    cli.write(c.Password + "\n");
    cli.closeWriteChannel();
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), c.Exit);
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    if (c.Exit == 0) {
      // On success the progress lines include 0% and 100%, the last line is the completion
      // message, and stderr stays empty.
      const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      EXPECT_TRUE(lines.contains(QStringLiteral("上传视频: 0%")));
      EXPECT_TRUE(lines.contains(QStringLiteral("上传视频: 100%")));
      EXPECT_TRUE(lines.last().startsWith(c.Says)) << out.toStdString();
      EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    } else {
      // A refusal is exactly one newline-terminated line on stderr, prefixed with the program
      // name.
      EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
      EXPECT_TRUE(err.startsWith(QStringLiteral("cadmyra-cli: ")));
      EXPECT_TRUE(err.contains(c.Says)) << err.toStdString();
    }
  }
  // Only the first row uploads, so the main service lists exactly one entry and the refusals leave
  // nothing behind.
  const auto list = Client().GetUploadFileList();
  ASSERT_EQ(list.Value.size(), 1u);
  EXPECT_EQ(list.Value[0].ChannelSummary, QStringLiteral("命令行上传"));
  EXPECT_EQ(Md5(Service->UploadedVideos().value(0)), Md5(file));
  EXPECT_TRUE(small.UploadedVideos().isEmpty());
}

}  // namespace
