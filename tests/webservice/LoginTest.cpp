#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

#include "ReferenceService.h"
#include "business/webservice/uRepeatLoginWatch.h"
#include "business/webservice/uUserLogin.h"
#include "business/webservice/uWebService.h"

namespace {

const QString kUser = QStringLiteral("张三");
const QString kPassword = QStringLiteral("secret1");
const QString kVersion = QStringLiteral("1.2.5");

class Login : public ::testing::Test {
 protected:
  void StartService(const QStringList& Extra = {}) {
    Service = std::make_unique<TReferenceService>(Extra);
    ASSERT_TRUE(Service->Start()) << Service->Error().toStdString();
  }
  std::unique_ptr<TReferenceService> Service;
};

// The calls of a login, in their order; afterwards every call is made for
// the account, over one cookie jar whichever service it goes to.
TEST_F(Login, ALoginCallsInOrderAndKeepsTheAccountForLaterCalls) {
  StartService();
  TWebService web(Service->Url());
  const TUserLogin::TOutcome outcome = TUserLogin::Run(web, kUser, kPassword, kVersion);
  ASSERT_TRUE(outcome.Succeed) << outcome.Hint.toStdString();
  EXPECT_FALSE(outcome.LoginID.isEmpty());
  EXPECT_EQ(Service->Calls(), (QStringList{"VWebService.Login", "VWebService.ActionUser",
                                           "TVService.GetUserMessage"}));
  // The session the user service opened is the one the address service saw.
  EXPECT_EQ(outcome.Messages.StateBarMessage, QStringLiteral("欢迎, 张三!"));
  EXPECT_EQ(web.VWebservice().UserID(), kUser);

  Service->ClearCalls();
  const auto account = web.VWebservice().GetAccountInfo();
  ASSERT_TRUE(account.Ok) << account.Error.toStdString();
  EXPECT_EQ(account.Value.UserName, kUser);
  EXPECT_EQ(Service->Calls(), (QStringList{"VWebService.ActionUser", "VWebService.GetAccountInfo"}));
  const auto renamed = web.VWebservice().SetUserName(QStringLiteral("张三的频道"));
  ASSERT_TRUE(renamed.Ok && renamed.Value);
  EXPECT_EQ(web.VWebservice().GetAccountInfo().Value.UserName, QStringLiteral("张三的频道"));
  const auto channel = web.VWebservice().GetChannelInfo();
  ASSERT_TRUE(channel.Ok);
  EXPECT_FALSE(channel.Value.ChannelCategoryList.isEmpty());
  const auto host = web.TVService().GetHostAddress();
  ASSERT_TRUE(host.Ok);
  EXPECT_EQ(host.Value, QStringLiteral("127.0.0.1"));
}

// What the login form shows for each refusal; blank entries call nothing.
TEST_F(Login, RefusalsGiveTheFormsHintsAndKeepNoAccount) {
  StartService({QStringLiteral("--min-version"), QStringLiteral("9.0")});
  const struct {
    const char* Case;
    QString User;
    QString Password;
    QString Version;
    QString Hint;
    int Calls;
  } cases[] = {
      {"blank user", QStringLiteral("  "), kPassword, QStringLiteral("9.1"),
       QStringLiteral("用户帐号不能为空!"), 0},
      {"no password", kUser, QString(), QStringLiteral("9.1"), QStringLiteral("用户密码不能为空!"), 0},
      {"wrong password", kUser, QStringLiteral("wrong"), QStringLiteral("9.1"),
       QStringLiteral("登录失败,请检查帐号和密码!"), 1},
      {"unknown user", QStringLiteral("李四"), kPassword, QStringLiteral("9.1"),
       QStringLiteral("登录失败,请检查帐号和密码!"), 1},
      {"refused version", kUser, kPassword, kVersion,
       QStringLiteral("您的软件版本过低,请升级到 9.0 或更高的版本!"), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    Service->ClearCalls();
    TWebService web(Service->Url());
    const TUserLogin::TOutcome outcome = TUserLogin::Run(web, c.User, c.Password, c.Version);
    EXPECT_FALSE(outcome.Succeed);
    EXPECT_EQ(outcome.Hint, c.Hint);
    EXPECT_EQ(Service->Calls().size(), c.Calls) << Service->Calls().join(' ').toStdString();
    EXPECT_TRUE(web.VWebservice().UserID().isEmpty());
  }
  TWebService web(Service->Url());
  EXPECT_TRUE(TUserLogin::Run(web, kUser, kPassword, QStringLiteral("9.0.1")).Succeed);
}

// A service that fails in any of the ways a network fails gives one clear
// message, and the next call works again.
TEST_F(Login, EveryKindOfServiceFailureGivesOneMessageAndTheClientGoesOn) {
  const struct {
    const char* Kind;
    QString Message;
  } cases[] = {
      {"fault", QStringLiteral("服务器错误: Server was unable to process request.")},
      {"drop", QStringLiteral("与服务器的连接中断")},
      {"delay", QStringLiteral("连接服务器超时")},
      {"garbage", QStringLiteral("服务器的回答无法识别")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Kind);
    StartService({QStringLiteral("--fault"), QStringLiteral("GetAccountInfo=") + c.Kind});
    TSoapTransport::TOptions options;
    options.Timeout = std::chrono::milliseconds(1500);
    TWebService web(Service->Url(), options);
    ASSERT_TRUE(TUserLogin::Run(web, kUser, kPassword, kVersion).Succeed);
    const auto failed = web.VWebservice().GetAccountInfo();
    EXPECT_FALSE(failed.Ok);
    EXPECT_EQ(failed.Error, c.Message);
    const auto after = web.VWebservice().GetChannelInfo();
    EXPECT_TRUE(after.Ok) << after.Error.toStdString();
  }
  // No service at all.
  TWebService nowhere(QStringLiteral("127.0.0.1:1"));
  const TUserLogin::TOutcome outcome = TUserLogin::Run(nowhere, kUser, kPassword, kVersion);
  EXPECT_EQ(outcome.Hint, QStringLiteral("登录失败,请检查是否连接网络!"));
}

// The same account logged in again elsewhere: only the earlier login sees
// it. An empty answer (a service that lost the data) is no alarm.
TEST_F(Login, ASecondLoginElsewhereIsSeenByTheFirstOnly) {
  StartService();
  TWebService first(Service->Url());
  ASSERT_TRUE(TUserLogin::Run(first, kUser, kPassword, kVersion).Succeed);
  EXPECT_FALSE(first.VWebservice().IfRepeatLogin().Value);
  TWebService second(Service->Url());
  ASSERT_TRUE(TUserLogin::Run(second, kUser, kPassword, kVersion).Succeed);
  const auto firstSees = first.VWebservice().IfRepeatLogin();
  ASSERT_TRUE(firstSees.Ok);
  EXPECT_TRUE(firstSees.Value);
  EXPECT_FALSE(second.VWebservice().IfRepeatLogin().Value);
}

// cadmyra-cli login: the password from a file or standard input, never
// from the line; one clear line and a non-zero exit on failure.
TEST_F(Login, TheCommandLineLogsInWithThePasswordFromAFileOrStandardInput) {
  StartService();
  QTemporaryDir dir;
  const QString passwordFile = dir.filePath(QStringLiteral("password"));
  {
    QFile f(passwordFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kPassword.toUtf8() + "\n");
  }
  const struct {
    const char* Case;
    QStringList Extra;
    QByteArray Stdin;
    int Exit;
    QString Line;  // the first line of stdout (success) or stderr (failure)
  } cases[] = {
      {"file", {QStringLiteral("--password-file"), passwordFile}, {}, 0, QStringLiteral("登录成功: ")},
      {"stdin", {}, kPassword.toUtf8() + "\n", 0, QStringLiteral("登录成功: ")},
      {"wrong", {}, "nope\n", 1, QStringLiteral("cadmyra-cli: 登录失败,请检查帐号和密码!")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    QProcess cli;
    cli.start(QStringLiteral(CADMYRA_CLI_PATH),
              QStringList{QStringLiteral("login"), QStringLiteral("--service"), Service->Url(),
                          QStringLiteral("--user"), kUser} +
                  c.Extra);
    ASSERT_TRUE(cli.waitForStarted(10000));
    cli.write(c.Stdin);
    cli.closeWriteChannel();
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), c.Exit);
    const QString text = QString::fromUtf8(c.Exit == 0 ? cli.readAllStandardOutput()
                                                       : cli.readAllStandardError());
    EXPECT_TRUE(text.startsWith(c.Line)) << text.toStdString();
    EXPECT_FALSE(text.contains(kPassword));
  }
}

}  // namespace

namespace {

// The watch checks off the caller's thread when asked, tells once, and
// takes an unanswered check for no repeat login.
TEST_F(Login, TheWatchSeesAnotherLoginOnceAndAServiceOutageIsNoAlarm) {
  StartService();
  TWebService first(Service->Url());
  ASSERT_TRUE(TUserLogin::Run(first, kUser, kPassword, kVersion).Succeed);
  std::atomic<int> told{0};
  TRepeatLoginWatch watch(first.VWebservice(), std::chrono::hours(1), [&] { ++told; });
  watch.CheckNow();
  QTest::qWait(1000);
  EXPECT_FALSE(watch.RepeatLoginSeen());
  EXPECT_EQ(told, 0);

  TWebService second(Service->Url());
  ASSERT_TRUE(TUserLogin::Run(second, kUser, kPassword, kVersion).Succeed);
  watch.CheckNow();
  EXPECT_TRUE(QTest::qWaitFor([&] { return told == 1; }, 10000));
  EXPECT_TRUE(watch.RepeatLoginSeen());
  watch.CheckNow();
  QTest::qWait(500);
  EXPECT_EQ(told, 1) << "told once";

  // The service gone: the check fails and says nothing.
  TSoapTransport::TOptions quick;
  quick.ConnectTimeout = std::chrono::milliseconds(500);
  TWebService lonely(QStringLiteral("127.0.0.1:1"), quick);
  lonely.VWebservice().SetAccount(kUser, kPassword, QStringLiteral("an old login"));
  std::atomic<int> alarms{0};
  TRepeatLoginWatch offline(lonely.VWebservice(), std::chrono::hours(1), [&] { ++alarms; });
  offline.CheckNow();
  QTest::qWait(1500);
  EXPECT_FALSE(offline.RepeatLoginSeen());
  EXPECT_EQ(alarms, 0);
}

}  // namespace
