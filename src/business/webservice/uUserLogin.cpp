/*
 * Runs the login as a fixed sequence: checks on the entries, the service login, then the message
 * query for the software version, with each failure turned into a hint. The account is stored
 * between the two calls, because the message call needs it. It is cleared again when that call
 * fails or carries a login message.
 */
#include "business/webservice/uUserLogin.h"

#include "business/webservice/uWebService.h"

namespace {
TUserLogin::TOutcome refused(QString Hint) {
  TUserLogin::TOutcome outcome;
  outcome.Hint = std::move(Hint);
  return outcome;
}
const QString kNoNetwork = QStringLiteral("登录失败,请检查是否连接网络!");
}  // namespace

TUserLogin::TOutcome TUserLogin::Run(TWebService& Service, const QString& UserID,
                                     const QString& Password, const QString& SoftwareVer) {
  // Only the account is trimmed; the password goes as typed and is only checked for emptiness.
  const QString user = UserID.trimmed();
  if (user.isEmpty()) return refused(QStringLiteral("用户帐号不能为空!"));
  if (Password.isEmpty()) return refused(QStringLiteral("用户密码不能为空!"));

  TVWebservice& users = Service.VWebservice();
  const TServiceValue<QString> login = users.Login(user, Password);
  if (!login.Ok) return refused(kNoNetwork);
  // A call that succeeds but returns a blank login id means the service refused the account, not
  // that the network failed.
  if (login.Value.trimmed().isEmpty())
    return refused(QStringLiteral("登录失败,请检查帐号和密码!"));

  // The account is known from here, so that the message call says who
  // asks; a refused version takes it back.
  users.SetAccount(user, Password, login.Value);
  const TServiceValue<TMessageInfo> messages = Service.TVService().GetUserMessage(SoftwareVer);
  if (!messages.Ok) {
    users.SetAccount({}, {}, {});
    return refused(kNoNetwork);
  }
  if (!messages.Value.LoginMessage.trimmed().isEmpty()) {
    users.SetAccount({}, {}, {});
    return refused(messages.Value.LoginMessage.trimmed());
  }
  TOutcome outcome;
  outcome.Succeed = true;
  outcome.LoginID = login.Value;
  outcome.Messages = messages.Value;
  return outcome;
}
