// "录制视频" and "选项": the addresses a recording registers, the playing
// state, the checks of both windows, against the reference service.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <set>

#include "ModalDialogs.h"
#include "TestHome.h"
#include "ServiceTest.h"
#include "business/webservice/uPlayingStateReporter.h"
#include "business/webservice/uSavePassword.h"
#include "business/webservice/uTVPlaySetting.h"
#include "business/webservice/uUserLogin.h"
#include "business/webservice/uWebService.h"
#include "common/params/uSystemParameter.h"
#include "forms/uSystemSettingfrm.h"
#include "forms/uTVPlaySettingfrm.h"
#include "platform/paths/uAppPaths.h"
#include "views/dialogs/uMessageDlgForm.h"

namespace {

// Adds to TServiceTest a Start that fetches the host address and local IP first and then clears
// the recorded calls, plus helpers that type into boxes and answer the modal dialogs the windows
// raise.
class RecordingMode : public TServiceTest {
 protected:
  void Start(const QStringList& Extra = {}) {
    TServiceTest::Start(Extra);
    // The host and local addresses are fetched here, so later call lists in the cases start after
    // them and LocalIP is already known.
    ASSERT_TRUE(Web->TVService().GetHostAddress().Ok);
    Web->TVService().TVAddress().GetLocalIP();
    // Cleared last, so each test's expected call lists hold only what the code under test asks
    // for.
    Service->ClearCalls();
  }
  // The TTVAddress the web service holds, shared by the registration code and the windows the
  // tests open.
  TTVAddress& Address() { return Web->TVService().TVAddress(); }
  static void Type(QLineEdit* Edit, const QString& Text) {
    Edit->clear();
    QInputMethodEvent typed;
    typed.setCommitString(Text);
    // Committed through an input-method event, so the text arrives as typed input goes through the
    // box, not as a setText call.
    QApplication::sendEvent(Edit, &typed);
  }
  // Answers message dialogs, "是" or "否" to questions, and keeps the texts.
  std::function<void(QWidget*)> Answer(QStringList& Texts, const bool& Yes) {
    // Texts and Yes are captured by reference, so a test may flip Yes between clicks and read the
    // collected hints as they come in.
    return [&Texts, &Yes](QWidget* w) {
      if (auto* message = qobject_cast<TMessageDlgForm*>(w)) {
        Texts << message->lblHint()->text();
        // A dialog without a visible yes button is a plain message and is closed with its no
        // button whatever Yes holds.
        if (!message->btnYes()->isVisible())
          message->btnNo()->click();
        else
          (Yes ? message->btnYes() : message->btnNo())->click();
      }
    };
  }

  TTestHome Home;
};

// Checks the ports a new TTVAddress draws, the fixed ports settings may impose, and how PortOf
// reads the port out of an address.
TEST(TVAddress, PortsAreDrawnApartAndFixedOnesOnlyAbove100) {
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    TTVAddress a;
    // The local and online ports of one address are never drawn equal.
    EXPECT_NE(a.LocalPlayComm(), a.OnlinePlayComm());
    for (int port : {a.LocalPlayComm(), a.OnlinePlayComm()}) {
      EXPECT_GE(port, 3500);
      EXPECT_LE(port, 9499);
      seen.insert(port);
    }
  }
  // Over 300 draws more than 100 distinct ports must appear, so the ports are not a fixed pair.
  EXPECT_GT(seen.size(), 100u);

  const struct {
    bool Active;
    int Port;
    bool Taken;
  } fixed[] = {{true, 8000, true}, {true, 80, false}, {true, 100, false}, {false, 8000, false}};
  for (const auto& c : fixed) {
    TTVAddress a;
    const int local = a.LocalPlayComm(), online = a.OnlinePlayComm();
    TSystemParameter settings;
    settings.IsActiveLocalPlayComm = settings.IsActiveOnlinePlayComm = c.Active;
    settings.LocalPlayComm = c.Port;
    settings.OnlinePlayComm = c.Port;
    a.GetCommFromConfigFile(settings);
    EXPECT_EQ(a.LocalPlayComm(), c.Taken ? c.Port : local) << c.Port;
    EXPECT_EQ(a.OnlinePlayComm(), c.Taken ? c.Port : online) << c.Port;
  }

  const struct {
    const char* Address;
    int Port;
  } ports[] = {{"mms://1.2.3.4:8080", 8080}, {"mms://1.2.3.4:", 0}, {"a:1:b", 1},
               {"mms://host", 0},            {"", 0},                {"mms://h:0", 0},
               {"mms://h:-5", 0}};
  for (const auto& c : ports) EXPECT_EQ(TTVAddress::PortOf(QLatin1String(c.Address)), c.Port) << c.Address;
}

// What each choice registers with the service, and what it leaves alone.
TEST_F(RecordingMode, EachChoiceRegistersItsAddressesAndPlayingState) {
  Start();
  const QString lan = Address().LocalIP();
  const int local = Address().LocalPlayComm();
  const int online = Address().OnlinePlayComm();
  // A check that always fails, so a case passes only when no reachability check is needed.
  const auto no = [](const QString&, int) { return false; };
  const auto real = &TTVPlaySetting::CheckPort;
  const struct {
    const char* Case;
    TTVPlaySetting::TChoice Choice;
    TTVPlaySetting::TPortCheck Check;
    QString Refusal;
    QString First;
    QStringList Calls;
  } cases[] = {
      {"record only", {false, 0, {}, {}}, no, {},
       QStringLiteral("mms://%1:%2").arg(lan).arg(local),
       {"VWebService.GetSoftWareLoginID", "TVService.SetOnlineTVAddress",
        "VWebService.SetPlayingState"}},
      {"publish, reachable", {true, 2, QStringLiteral("今晚直播"), {}}, real, {},
       QStringLiteral("mms://127.0.0.1:%1").arg(online),
       {"VWebService.GetSoftWareLoginID", "TVService.SetOnlineTVAddress",
        "VWebService.SetPlayingState", "VWebService.SetChannelInfo"}},
      {"publish, unreachable", {true, 2, QStringLiteral("今晚直播"), {}}, no,
       QStringLiteral("不能直接发布直播节目,如果电脑通过路由上网,请参看帮助设置路由。"), {},
       {"VWebService.GetSoftWareLoginID"}},
      {"publish, own address", {true, 1, QStringLiteral("自己的地址"), QStringLiteral("mms://10.0.0.5:9000")},
       no, {}, QStringLiteral("mms://10.0.0.5:9000"),
       {"VWebService.GetSoftWareLoginID", "TVService.SetOnlineTVAddress",
        "VWebService.SetPlayingState", "VWebService.SetChannelInfo"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    Service->ClearCalls();
    const TTVPlaySetting::TOutcome outcome = TTVPlaySetting::Register(*Web, c.Choice, c.Check);
    EXPECT_EQ(outcome.Refusal, c.Refusal);
    EXPECT_TRUE(outcome.AddressError.isEmpty()) << outcome.AddressError.toStdString();
    EXPECT_EQ(outcome.OnlinePlayAdress, c.First);
    QStringList calls = Service->Calls();
    // The activation call comes before account calls and is dropped, so the lists compare only the
    // calls each choice makes.
    calls.removeAll(QStringLiteral("VWebService.ActionUser"));
    EXPECT_EQ(calls, c.Calls);
    if (c.Refusal.isEmpty())
      EXPECT_EQ(Web->TVService().GetOnlineTVAddressString().Value, c.First);
  }
  // The summary of the last case is the one the channel keeps.
  EXPECT_EQ(Web->VWebservice().GetChannelInfo().Value.ChannelSummary, QStringLiteral("自己的地址"));

  // The lists themselves, item by item.
  const TTVAddressData own = Address().PublishingList(QStringLiteral("mms://10.0.0.5:9000"));
  // A publishing list with an address of its own holds two entries: the given one, of type 1,
  // carrying the online port, and a LAN one of type 2 with the same port.
  ASSERT_EQ(own.TVAddressList.size(), 2u);
  EXPECT_EQ(own.TVAddressList[0].IPType, 1);
  EXPECT_EQ(own.TVAddressList[0].Com, QString::number(online));
  EXPECT_EQ(own.TVAddressList[1].IPType, 2);
  EXPECT_EQ(own.TVAddressList[1].IPAdress, QStringLiteral("mms://%1:%2").arg(lan).arg(online));
  const TTVAddressData mine = Address().LocalList();
  ASSERT_EQ(mine.TVAddressList.size(), 2u);
  EXPECT_EQ(mine.TVAddressList[1].IPType, 3);
  EXPECT_EQ(mine.TVAddressList[1].IPAdress, QStringLiteral("mms://127.0.0.1:%1").arg(local));
}

// "录制并推流到服务器" is offered once the options name a streaming server and
// its key; choosing it records locally and hands the whole push address to
// the show, key and all, without saving it anywhere.
TEST_F(RecordingMode, PushingIsChosenWithTheServerAndKeyOfTheOptions) {
  Start();
  TSystemParameter settings;
  {
    TSystemSettingForm options(*Web, settings);
    options.show();
    QStringList texts;
    const bool yes = true;
    TModalDialogWatcher watcher(Answer(texts, yes));
    options.edtPushServer->setText(QStringLiteral("rtmp://127.0.0.1:1935/live"));
    // A key with a space is refused by "确定" with a message before anything is saved.
    options.edtPushKey->setText(QStringLiteral("bad key"));
    QTest::mouseClick(options.btnOK, Qt::LeftButton);
    // The watcher answers the dialog, so the wait ends once its text has been collected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return texts.size() == 1; }, 5000));
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("推流地址应为"))) << texts[0].toStdString();
    options.edtPushKey->setText(QStringLiteral("s3cret-key"));
    QTest::mouseClick(options.btnOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !options.isVisible(); }, 5000));
  }
  EXPECT_EQ(TSystemParameter().PushServer, QStringLiteral("rtmp://127.0.0.1:1935/live"));
  // The key goes to its own password store; the config file read next must not contain it.
  EXPECT_EQ(TSavePassword::PushKey().GetPassword(), QStringLiteral("s3cret-key"));
  QFile config(AppPaths::ConfigFile());
  ASSERT_TRUE(config.open(QIODevice::ReadOnly));
  EXPECT_FALSE(config.readAll().contains("s3cret-key"));

  TTVPlaySettingForm form(*Web, settings);
  form.show();
  // The window checks the service after it is shown; rbPush is tested only once IsBusy is false.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.IsBusy(); }, 15000));
  ASSERT_TRUE(form.rbPush->isEnabled());
  QTest::mouseClick(form.rbPush, Qt::LeftButton, {}, QPoint(8, form.rbPush->height() / 2));
  Service->ClearCalls();
  QTest::mouseClick(form.btnOK, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 15000));
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.IsPushing());
  EXPECT_EQ(form.HostName(), QStringLiteral("127.0.0.1"));
  // The push address is the server with the key appended after a slash.
  EXPECT_EQ(settings.ActivePushUrl, QStringLiteral("rtmp://127.0.0.1:1935/live/s3cret-key"));
  // Pushing registers a playing state but does not change the channel's information.
  EXPECT_FALSE(Service->Calls().contains(QStringLiteral("VWebService.SetChannelInfo")));
  EXPECT_TRUE(Service->Calls().contains(QStringLiteral("VWebService.SetPlayingState")));

  // Without a key the choice is not offered.
  TSavePassword::PushKey().DeletePassword();
  // With the key deleted, a new window disables the push choice although the server is still
  // saved.
  TTVPlaySettingForm without(*Web, settings);
  without.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !without.IsBusy(); }, 15000));
  EXPECT_FALSE(without.rbPush->isEnabled());
}

// The account logged in again elsewhere: the window registers nothing and
// says so, so that no recording starts.
TEST_F(RecordingMode, AnotherLoginOfTheAccountStopsTheRecordingBeforeItStarts) {
  Start();
  TWebService elsewhere(Service->Url());
  // A second login of the same account on another web service, so the window's account is the
  // earlier login.
  ASSERT_TRUE(TUserLogin::Run(elsewhere, kUploadUser, kUploadPassword, QStringLiteral("1.2.5")).Succeed);
  Service->ClearCalls();
  TSystemParameter settings;
  TTVPlaySettingForm form(*Web, settings);
  form.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.IsBusy(); }, 15000));
  QTest::mouseClick(form.btnOK, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 15000));
  // The window noticed the other login and was rejected without registering an address or a
  // playing state.
  EXPECT_TRUE(form.IsRepeatLoginSeen());
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(Service->Calls().contains(QStringLiteral("TVService.SetOnlineTVAddress")));
  EXPECT_FALSE(Service->Calls().contains(QStringLiteral("VWebService.SetPlayingState")));
}

// The playing states go out in their order, off the caller's thread.
TEST_F(RecordingMode, PlayingStatesAreReportedInOrder) {
  Start();
  {
    TPlayingStateReporter reporter(Web->VWebservice());
    reporter.Report(1);
    reporter.Report(0);
    // Flush waits for the reports to go out, so the calls are recorded before the reporter is
    // destroyed.
    reporter.Flush();
  }
  QStringList calls = Service->Calls();
  calls.removeAll(QStringLiteral("VWebService.ActionUser"));
  // Two reports give two calls in order: state 1, then state 0.
  EXPECT_EQ(calls, (QStringList{"VWebService.SetPlayingState", "VWebService.SetPlayingState"}));
}

// The window: publishing needs a subject of at most 25 Chinese characters;
// the chosen mode decides the port the live server takes.
TEST_F(RecordingMode, TheWindowChecksTheSubjectAndChoosesThePublishingPort) {
  Start();
  TSystemParameter settings;
  // The saved category index is what the window selects on opening.
  settings.ChannelCategoryIndex = 1;
  TTVPlaySettingForm form(*Web, settings);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("录制视频"));
  form.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.IsBusy(); }, 15000));
  EXPECT_TRUE(form.rbRecord->isChecked());
  EXPECT_FALSE(form.edtSummary->isEnabled());
  EXPECT_EQ(form.cbCategory->currentIndex(), 1);

  // On the button's circle: the rest of its row is no part of it.
  QTest::mouseClick(form.rbPublish, Qt::LeftButton, {}, QPoint(8, form.rbPublish->height() / 2));
  EXPECT_TRUE(form.edtSummary->isEnabled());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.IsBusy(); }, 15000));
  // The reachability check run for publishing left no hint.
  EXPECT_TRUE(form.lblHint->text().isEmpty()) << form.lblHint->text().toStdString();

  QStringList texts;
  const bool yes = true;
  TModalDialogWatcher watcher(Answer(texts, yes));
  // 26 copies of one character are refused while 25 below pass, so the limit the message states as
  // 50 counts each of them as two.
  Type(form.edtSummary, QString(26, QChar(0x4e2d)));
  QTest::mouseClick(form.btnOK, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return texts.size() == 1; }, 5000));
  EXPECT_EQ(texts[0], QStringLiteral("主题内容的长度不能超过50个字符!"));
  // Blanks only are refused as a missing subject.
  Type(form.edtSummary, QStringLiteral("   "));
  QTest::mouseClick(form.btnOK, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return texts.size() == 2; }, 5000));
  EXPECT_EQ(texts[1], QStringLiteral("请输入视频的主题内容!"));
  EXPECT_TRUE(form.isVisible());

  Type(form.edtSummary, QString(25, QChar(0x4e2d)));
  QTest::mouseClick(form.btnOK, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 15000)) << form.lblHint->text().toStdString();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.IsPublishing());
  EXPECT_EQ(form.HostName(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(settings.OnlinePlayAdress, QStringLiteral("mms://127.0.0.1:%1").arg(Address().OnlinePlayComm()));
  EXPECT_EQ(settings.ChannelSummary, QString(25, QChar(0x4e2d)));
  EXPECT_TRUE(Address().IsOnlinePlay());
  EXPECT_EQ(Address().BindComm(), Address().OnlinePlayComm());
}

// A service that does not take the addresses is asked about, not passed
// over: "否" keeps the window, "是" records anyway.
TEST_F(RecordingMode, AnAddressTheServiceRefusesIsAskedAbout) {
  // The service answers the address registration with a fault, so every press of OK raises a
  // question.
  Start({QStringLiteral("--fault"), QStringLiteral("SetOnlineTVAddress=fault")});
  TSystemParameter settings;
  TTVPlaySettingForm form(*Web, settings);
  form.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.IsBusy(); }, 15000));
  QStringList texts;
  bool yes = false;
  TModalDialogWatcher watcher(Answer(texts, yes));
  QTest::mouseClick(form.btnOK, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return texts.size() == 1; }, 15000));
  EXPECT_TRUE(texts[0].startsWith(QStringLiteral("网络连接错误!"))) << texts[0].toStdString();
  // Gives the window time to close if the "否" answer had ended it.
  QTest::qWait(100);
  EXPECT_TRUE(form.isVisible());
  yes = true;
  QTest::mouseClick(form.btnOK, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 15000));
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // Recording anyway falls back to local play: the bound port is the local one.
  EXPECT_FALSE(Address().IsOnlinePlay());
  EXPECT_EQ(Address().BindComm(), Address().LocalPlayComm());
}

// "选项": sizes follow the video's proportions, each bad entry has its
// message, the defaults are the fixed ones, and "确定" saves Config.ini.
TEST_F(RecordingMode, TheOptionsWindowChecksAndSavesTheSettings) {
  Start();
  TSystemParameter settings;
  // 480 by 320 is the video proportion the sizes are kept to when a width is entered.
  settings.VideoWidth = 480;
  settings.VideoHeight = 320;
  settings.DesignPanelHeight = 480;
  TSystemSettingForm form(*Web, settings);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("选项"));
  // Page 1 is the video tab, checked by its title below.
  form.SetPage(1);
  form.show();
  EXPECT_EQ(form.pcPages->tabText(form.pcPages->currentIndex()), QStringLiteral("视频设置"));
  EXPECT_EQ(form.edtInternetAddress->text(), Address().DefaultInternetAddress());

  form.edtVideoWidth->setText(QStringLiteral("550"));
  emit form.edtVideoWidth->editingFinished();
  // 550 is changed to 548 when editing ends, and the design width follows at 820.
  EXPECT_EQ(form.edtVideoWidth->text(), QStringLiteral("548"));
  EXPECT_EQ(form.edtDesignWidth->text(), QStringLiteral("820"));

  QStringList texts;
  const bool yes = true;
  TModalDialogWatcher watcher(Answer(texts, yes));
  const struct {
    QLineEdit* Box;
    QString Value;
    QString Message;
  } bad[] = {
      {form.edtVideoHeight, QStringLiteral("abc"), QStringLiteral("视频高:只能输入数字")},
      {form.edtBitRate, QStringLiteral("2.5"), QStringLiteral("视频比特率:只能输入数字")},
      {form.edtInternetAddress, QStringLiteral("mms://1.2.3.4:"), QStringLiteral("视频地址端口号设置错误!")},
      {form.edtInternetAddress, QString(), QStringLiteral("发布的在线视频地址不能为空!")},
  };
  // Each bad value gets its own message while the window stays open, and the box gets its earlier
  // value back before the next case.
  for (const auto& c : bad) {
    const QString before = c.Box->text();
    c.Box->setText(c.Value);
    const int told = texts.size();
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return texts.size() == told + 1; }, 5000));
    EXPECT_EQ(texts.last(), c.Message);
    EXPECT_TRUE(form.isVisible());
    c.Box->setText(before);
  }

  QTest::mouseClick(form.btnDefaults, Qt::LeftButton);
  EXPECT_EQ(form.edtVideoWidth->text(), QStringLiteral("480"));
  // The defaults replace 480 by 320 with 480 by 400 and set the design width and the bit rate.
  EXPECT_EQ(form.edtVideoHeight->text(), QStringLiteral("400"));
  EXPECT_EQ(form.edtDesignWidth->text(), QStringLiteral("576"));
  EXPECT_EQ(form.edtBitRate->text(), QStringLiteral("220"));
  form.edtInternetAddress->setText(QStringLiteral("mms://1.2.3.4:8080"));
  // Emitted as an edit, so the LAN address is derived from it: the local IP with the same port
  // 8080.
  emit form.edtInternetAddress->textEdited(form.edtInternetAddress->text());
  EXPECT_EQ(form.edtOnlineLanAddress->text(), QStringLiteral("mms://%1:8080").arg(Address().LocalIP()));
  // Fixing the online port makes 8080 from the address the port saved and used.
  form.chkFixOnlinePort->setChecked(true);
  QTest::mouseClick(form.btnOK, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 5000));
  EXPECT_EQ(Address().OnlinePlayComm(), 8080);

  // The user's address lives as long as the program; the ports are saved.
  EXPECT_EQ(settings.ChangedHostAddress, QStringLiteral("mms://1.2.3.4:8080"));
  // Constructed afresh, so it reads Config.ini: the bit rate box of 220 is saved as 220000 and the
  // sample rate as 32000.
  const TSystemParameter saved;
  EXPECT_TRUE(saved.IsActiveOnlinePlayComm);
  EXPECT_EQ(saved.OnlinePlayComm, 8080);
  EXPECT_EQ(saved.VideoWidth, 480);
  EXPECT_EQ(saved.VideoHeight, 400);
  EXPECT_EQ(saved.VideoBitRate, 220000);
  EXPECT_EQ(saved.SoundSamplesPerSec, 32000);
  EXPECT_FALSE(saved.IfSavePassword);
}

}  // namespace
