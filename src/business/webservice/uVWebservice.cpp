/*
 * Wraps each user and channel operation as a SOAP call through one client, and all calls share one
 * cancel flag. The account fields are written by SetAccount and read by the getters and
 * ActionUser, all under one mutex, so other threads see whole updates. Every operation other than
 * Login, ActionUser and the address builder goes through callAsUser. callAsUser sends ActionUser
 * with the stored credentials first and stops when that fails. Boolean answers are true only for
 * the exact text "true".
 */
#include "business/webservice/uVWebservice.h"

#include "business/webservice/uServiceEndpoints.h"

TVWebservice::TVWebservice(TSoapTransport& aTransport)
    : FClient(aTransport, TServiceEndpoints::VWebService()) {}

TServiceValue<QString> TVWebservice::Login(const QString& aUserID, const QString& aPassword) {
  const TSoapResult r = FClient.Call(
      QStringLiteral("Login"),
      {TSoapNode(QStringLiteral("UserID"), aUserID), TSoapNode(QStringLiteral("Password"), aPassword)},
      &FCancel);
  if (!r.Ok) return TServiceValue<QString>::Failure(r);
  // The text is returned untrimmed; the caller decides what a blank id means, and TUserLogin
  // refuses it.
  return TServiceValue<QString>::Success(r.Result.Text);
}

void TVWebservice::SetAccount(const QString& aUserID, const QString& aPassword,
                              const QString& aLoginID) {
  std::lock_guard lock(FAccountLock);
  FUserID = aUserID;
  FPassword = aPassword;
  FSoftWareLoginID = aLoginID;
}

QString TVWebservice::UserID() const {
  std::lock_guard lock(FAccountLock);
  return FUserID;
}

QString TVWebservice::Password() const {
  std::lock_guard lock(FAccountLock);
  return FPassword;
}

QString TVWebservice::SoftWareLoginID() const {
  std::lock_guard lock(FAccountLock);
  return FSoftWareLoginID;
}

TSoapResult TVWebservice::ActionUser() {
  QString user, password;
  {
    std::lock_guard lock(FAccountLock);
    user = FUserID;
    password = FPassword;
  }
  return FClient.Call(
      QStringLiteral("ActionUser"),
      {TSoapNode(QStringLiteral("UserID"), user), TSoapNode(QStringLiteral("Password"), password)},
      &FCancel);
}

TSoapResult TVWebservice::callAsUser(const QString& Operation,
                                     const std::vector<TSoapNode>& Parameters) {
  // When ActionUser fails, its result and error are returned in place of the operation's, and the
  // operation itself is never sent.
  if (TSoapResult who = ActionUser(); !who.Ok) return who;
  return FClient.Call(Operation, Parameters, &FCancel);
}

TServiceValue<QString> TVWebservice::GetSoftWareLoginID() {
  const TSoapResult r = callAsUser(QStringLiteral("GetSoftWareLoginID"), {});
  if (!r.Ok) return TServiceValue<QString>::Failure(r);
  return TServiceValue<QString>::Success(r.Result.Text);
}

TServiceValue<bool> TVWebservice::SetPlayingState(int PlayingState) {
  const TSoapResult r = callAsUser(QStringLiteral("SetPlayingState"),
                                   {TSoapNode::Int(QStringLiteral("PlayingState"), PlayingState)});
  if (!r.Ok) return TServiceValue<bool>::Failure(r);
  // Any answer other than exactly "true", including "True" or blank, counts as false while still
  // being a success.
  return TServiceValue<bool>::Success(r.Result.Text == QLatin1String("true"));
}

TServiceValue<TChannelInfo> TVWebservice::GetChannelInfo() {
  const TSoapResult r =
      callAsUser(QStringLiteral("GetChannelInfo"), {TSoapNode(QStringLiteral("UserID"), UserID())});
  if (!r.Ok) return TServiceValue<TChannelInfo>::Failure(r);
  TChannelInfo info;
  info.ChannelCategoryIndex = r.Result.ChildInt(u"ChannelCategoryIndex");
  info.ChannelSummary = r.Result.ChildText(u"ChannelSummary");
  // A missing category list leaves ChannelCategoryList empty; otherwise each child's text is
  // appended in the answer's order.
  if (const TSoapNode* list = r.Result.Child(u"ChannelCategoryList"))
    for (const TSoapNode& item : list->Children) info.ChannelCategoryList << item.Text;
  return TServiceValue<TChannelInfo>::Success(std::move(info));
}

TServiceValue<bool> TVWebservice::SetChannelInfo(int ChannelCategoryIndex,
                                                 const QString& ChannelSummary) {
  const TSoapResult r =
      callAsUser(QStringLiteral("SetChannelInfo"),
                 {TSoapNode(QStringLiteral("UserID"), UserID()),
                  TSoapNode::Int(QStringLiteral("ChannelCategoryIndex"), ChannelCategoryIndex),
                  TSoapNode(QStringLiteral("ChannelSummary"), ChannelSummary)});
  if (!r.Ok) return TServiceValue<bool>::Failure(r);
  return TServiceValue<bool>::Success(r.Result.Text == QLatin1String("true"));
}

TServiceValue<TAccountInfo> TVWebservice::GetAccountInfo() {
  const TSoapResult r = callAsUser(QStringLiteral("GetAccountInfo"), {});
  if (!r.Ok) return TServiceValue<TAccountInfo>::Failure(r);
  TAccountInfo info;
  info.UserName = r.Result.ChildText(u"UserName");
  info.AccessCount = r.Result.ChildText(u"AccessCount");
  info.FavoriteCount = r.Result.ChildText(u"FavoriteCount");
  info.CommentCount = r.Result.ChildText(u"CommentCount");
  info.email = r.Result.ChildText(u"email");
  return TServiceValue<TAccountInfo>::Success(std::move(info));
}

TServiceValue<bool> TVWebservice::SetUserName(const QString& UserName) {
  const TSoapResult r =
      callAsUser(QStringLiteral("SetUserName"), {TSoapNode(QStringLiteral("UserName"), UserName)});
  if (!r.Ok) return TServiceValue<bool>::Failure(r);
  return TServiceValue<bool>::Success(r.Result.Text == QLatin1String("true"));
}

TServiceValue<bool> TVWebservice::IfRepeatLogin() {
  // Compares the service's current login id with the one SetAccount stored. For example, stored
  // "A1" and current "B2" give true. A failed call passes its error on rather than answering.
  const TServiceValue<QString> latest = GetSoftWareLoginID();
  if (!latest.Ok) return TServiceValue<bool>::Failure(latest.Error);
  // An empty answer says nothing about another login: no false alarm that
  // would close the program.
  if (latest.Value.trimmed().isEmpty()) return TServiceValue<bool>::Success(false);
  return TServiceValue<bool>::Success(latest.Value != SoftWareLoginID());
}

QString TVWebservice::GetChannelAddress(const QString& WebAddress) const {
  // Builds the page address without a network call; before a login UserID is empty, so the query
  // value is empty too.
  return TServiceEndpoints::BaseUrl(WebAddress) + QStringLiteral("/UserMainPage.aspx?USERID=") +
         UserID();
}
