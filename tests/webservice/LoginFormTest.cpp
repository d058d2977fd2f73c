/*
 * Drives the login window and the account window with Qt Test against a reference service that
 * each test starts and whose Url the fixture saves into the settings before any window is built.
 * Each test makes a TWebService on that Url, hands it to the window, fills the fields directly,
 * clicks, and then waits with qWaitFor, because the login only finishes while the event loop runs.
 * Results are read from the window's widgets and LoginSucceed, from the calls the reference
 * service records, and from settings and the password store read back afresh.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ReferenceService.h"
#include "TestHome.h"
#include "business/webservice/uSavePassword.h"
#include "business/webservice/uWebService.h"
#include "common/params/uSystemParameter.h"
#include "forms/uLoginfrm.h"
#include "forms/uUserAccountfrm.h"
#include "platform/paths/uAppPaths.h"

namespace {

const QString kUser = QStringLiteral("张三");
const QString kPassword = QStringLiteral("secret1");

// The login window against a reference service, with settings of its own
// that point at it.
class LoginForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // A service that fails to start stops the test here and prints its error, so no later step
    // runs against nothing.
    ASSERT_TRUE(Service.Start()) << Service.Error().toStdString();
    TSystemParameter settings;
    // Saved before any window exists, so a window or TSystemParameter constructed later in the
    // test reads this address.
    settings.WebAddress = Service.Url();
    ASSERT_TRUE(settings.Save());
  }
  // Runs the window until it closes by itself (or Limit passes).
  bool RunUntilClosed(TLoginForm& Form, int Limit = 15000) {
    Form.show();
    // qWaitFor returns false when Limit runs out, so callers assert on the result instead of
    // hanging.
    return QTest::qWaitFor([&] { return !Form.isVisible(); }, Limit);
  }
  void Type(TLoginForm& Form, const QString& User, const QString& Password) {
    Form.cbUserID->setEditText(User);
    Form.edtPassword->setText(Password);
  }

  TTestHome Home;
  TReferenceService Service;
};

TEST_F(LoginForm, ALoginRemembersTheUserAndOnRequestThePasswordForItsOwnerOnly) {
  {
    TWebService web(Service.Url());
    TLoginForm form(web);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("用户登录"));
    Type(form, kUser, kPassword);
    form.chkSavePassword->setChecked(true);
    form.show();
    QTest::mouseClick(form.btnLogin, Qt::LeftButton);
    // On a timeout the hint shown in the window is printed, which says why the login did not close
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 15000))
        << form.lblHint->text().toStdString();
    EXPECT_TRUE(form.LoginSucceed);
    EXPECT_EQ(web.VWebservice().UserID(), kUser);
    // The exact sequence of a login: the user service's login and activation, then the address
    // service's message.
    EXPECT_EQ(Service.Calls(), (QStringList{"VWebService.Login", "VWebService.ActionUser",
                                            "TVService.GetUserMessage"}));
  }
  // Constructed after the window and its web service are gone, so it reads only what the login
  // saved; the user just used comes first in the list.
  TSystemParameter settings;
  EXPECT_EQ(settings.LoginUserIDList.value(0), kUser);
  EXPECT_TRUE(settings.IfSavePassword);
  const TSavePassword store = TSavePassword::Default();
  EXPECT_EQ(store.GetPassword(), kPassword);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(store.FileName()).constData(), &st), 0);
  // Only the permission bits are kept; 0600 means the owner alone may read and write the password
  // file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// With "记住密码" and "自动登录" the window logs in as it opens.
TEST_F(LoginForm, AutomaticLoginNeedsNoClick) {
  TSystemParameter settings;
  settings.IfSavePassword = true;
  settings.IfAutoLogin = true;
  settings.LoginUserIDList = {kUser};
  ASSERT_TRUE(settings.Save());
  ASSERT_TRUE(TSavePassword::Default().SavePassword(kPassword));
  TWebService web(Service.Url());
  TLoginForm form(web);
  // The saved user is already in the box once the window is constructed, before it is shown.
  EXPECT_EQ(form.cbUserID->currentText(), kUser);
  // No click is made, so closing by itself proves that showing the window started the login.
  ASSERT_TRUE(RunUntilClosed(form)) << form.lblHint->text().toStdString();
  EXPECT_TRUE(form.LoginSucceed);
}

// What the window says when the login cannot go on; it stays open, the
// password box emptied for another try.
TEST_F(LoginForm, RefusalsAreShownInTheWindowWhichStaysOpen) {
  const struct {
    const char* Case;
    QString User;
    QString Password;
    QString Hint;
    bool Called;
  } cases[] = {
      {"blank user", QStringLiteral("   "), kPassword, QStringLiteral("用户帐号不能为空!"), false},
      {"no password", kUser, QString(), QStringLiteral("用户密码不能为空!"), false},
      {"wrong password", kUser, QStringLiteral("wrong"), QStringLiteral("登录失败,请检查帐号和密码!"),
       true},
  };
  TWebService web(Service.Url());
  TLoginForm form(web);
  form.show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    Service.ClearCalls();
    Type(form, c.User, c.Password);
    QTest::mouseClick(form.btnLogin, Qt::LeftButton);
    // Done once the button is enabled again and the in-progress hint has been replaced, whichever
    // refusal ends the attempt.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.btnLogin->isEnabled() &&
                                             form.lblHint->text() != QStringLiteral("正在登录网络..."); },
                                15000));
    EXPECT_EQ(form.lblHint->text(), c.Hint);
    EXPECT_TRUE(form.lblHint->isVisible());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.LoginSucceed);
    // Blank entries are refused in the window without any call; only the wrong password reaches
    // the service.
    EXPECT_EQ(!Service.Calls().isEmpty(), c.Called);
    // The password box is emptied only after a refusal from the service; blank-entry cases leave
    // it as typed.
    if (c.Called) EXPECT_TRUE(form.edtPassword->text().isEmpty());
  }
  QTest::mouseClick(form.btnExit, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.LoginSucceed);
}

}  // namespace

namespace {

// "Cadmyra 帐户" shows what the service holds for the logged-in account and
// changes the channel's name; the service is never asked on the window's
// thread, so the window is up before the answer.
TEST_F(LoginForm, TheAccountWindowShowsTheAccountAndRenamesTheChannel) {
  TWebService web(Service.Url());
  {
    TLoginForm login(web);
    Type(login, kUser, kPassword);
    login.show();
    QTest::mouseClick(login.btnLogin, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !login.isVisible(); }, 15000));
  }
  {
    // User id and channel page are filled at construction from the logged-in account; the page is
    // Url plus the page path plus the user, e.g. Url/UserMainPage.aspx?USERID=张三.
    TUserAccountForm account(web, Service.Url());
    EXPECT_EQ(account.windowTitle(), QStringLiteral("Cadmyra 帐户"));
    EXPECT_EQ(account.edtUserID->text(), kUser);
    EXPECT_EQ(account.edtChannelPage->text(),
              Service.Url() + QStringLiteral("/UserMainPage.aspx?USERID=") + kUser);
    account.show();
    // btnOK is enabled only once the service has answered, so the name and access count are read
    // after this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return account.btnOK->isEnabled(); }, 15000));
    EXPECT_EQ(account.edtUserName->text(), kUser);
    EXPECT_EQ(account.edtAccessCount->text(), QStringLiteral("1"));
    EXPECT_TRUE(account.edtAccessCount->isReadOnly());
    account.edtUserName->setText(QStringLiteral("张三的频道"));
    QTest::mouseClick(account.btnOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !account.isVisible(); }, 15000))
        << account.lblHint->text().toStdString();
    EXPECT_EQ(account.result(), QDialog::Accepted);
  }
  // Asked again through the same web service, so the new name must have reached the service, not
  // just the window.
  EXPECT_EQ(web.VWebservice().GetAccountInfo().Value.UserName, QStringLiteral("张三的频道"));
}

}  // namespace
