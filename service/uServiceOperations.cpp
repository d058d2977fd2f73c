/*
 * Routes each SOAP call by its service name to the user, TV, upload or advertising handler, and
 * builds the answers from the account store. Login or ActionUser binds a session value to a user
 * id in FSessions. Every later operation looks up its account again through that binding, so each
 * answer reflects the store's current row. An answer pairs a handled flag with an optional
 * element. False means the service or operation is not known. True with false, an empty text or no
 * element answers a call that has no account. The session map has its own lock, separate from the
 * store's lock.
 */
#include "uServiceOperations.h"

#include <QRandomGenerator>
#include <QVersionNumber>

namespace {

// These build the three answer shapes used below: a text node, a named field and a boolean node.
TSoapElement text(QString Value) { return TSoapElement::OfText(std::move(Value)); }
TSoapElement field(QString Name, QString Value) {
  return TSoapElement::Field(std::move(Name), std::move(Value));
}
TSoapElement boolean(bool Value) { return TSoapElement::OfBool(Value); }


// Takes 64 bits from the system generator, writes them in hexadecimal and pads them with leading
// zeros to 16 characters, so 0xabc becomes "0000000000000abc" and every login id has the same
// length.
QString newLoginID() {
  return QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0');
}

}  // namespace

TServiceOperations::TServiceOperations(TServiceStore& aStore, QString aMinimumVersion,
                                       const QString& Folder, qint64 QuotaBytes)
    : FStore(aStore),
      FMinimumVersion(std::move(aMinimumVersion)),
      FUploads(aStore, Folder, QuotaBytes) {}

// A later bind for the same session replaces the user it named.
void TServiceOperations::bind(const QString& Session, const QString& UserID) {
  std::lock_guard lock(FSessionLock);
  FSessions[Session] = UserID;
}

// Copies the user id out under the session lock and releases that lock before querying the store,
// so the two locks are never held at the same time. An unknown session gives nullopt, and so does
// a user no longer in the store.
std::optional<TServiceStore::TAccount> TServiceOperations::sessionAccount(const QString& Session) {
  QString user;
  {
    std::lock_guard lock(FSessionLock);
    const auto it = FSessions.find(Session);
    if (it == FSessions.end()) return std::nullopt;
    user = it->second;
  }
  return FStore.Account(user);
}

TServiceOperations::TAnswer TServiceOperations::Run(const TCall& Call) {
  const QString op = Call.Operation.Name;
  if (Call.Service == QLatin1String("VWebService")) return runUser(Call, op);
  if (Call.Service == QLatin1String("TVService")) return runTV(Call, op);
  if (Call.Service == QLatin1String("UploadTVFileService"))
    return FUploads.Run(op, Call.Operation, sessionAccount(Call.Session));
  // Without a service given to SetAds, ADWebService falls through and is answered like an unknown
  // service.
  if (Call.Service == QLatin1String("ADWebService") && FAds) {
    const std::optional<TServiceStore::TAccount> account = sessionAccount(Call.Session);
    return FAds->Run(op, account ? std::optional<QString>(account->UserID) : std::nullopt);
  }
  return {false, std::nullopt};
}

TServiceOperations::TAnswer TServiceOperations::runUser(const TCall& Call, const QString& Op) {
  const TSoapElement& in = Call.Operation;
  if (Op == QLatin1String("HelloWorld")) return {true, text("Hello World")};
  if (Op == QLatin1String("HelloWorld1")) return {true, text("Hello World " + in.Value("i"))};
  // A wrong user id or password gives an empty text. On success a fresh login id is stored, the
  // access count rises by one, and the session is then bound, so the caller's later calls act for
  // this account.
  if (Op == QLatin1String("Login")) {
    std::optional<TServiceStore::TAccount> account =
        FStore.Check(in.Value("UserID"), in.Value("Password"));
    if (!account) return {true, text(QString())};
    account->LoginID = newLoginID();
    ++account->AccessCount;
    FStore.Update(*account);
    bind(Call.Session, account->UserID);
    return {true, text(account->LoginID)};
  }
  if (Op == QLatin1String("ActionUser")) {
    // Binds without changing the login id or the count, and answers with no element whether or not
    // the password matched.
    if (FStore.Check(in.Value("UserID"), in.Value("Password"))) bind(Call.Session, in.Value("UserID"));
    return {true, std::nullopt};
  }
  // Every operation below acts for the session's account, looked up once. Without one, the setters
  // answer false and the getters give zeros or empty strings.
  std::optional<TServiceStore::TAccount> account = sessionAccount(Call.Session);
  if (Op == QLatin1String("GetSoftWareLoginID"))
    return {true, text(account ? account->LoginID : QString())};
  if (Op == QLatin1String("SetPlayingState")) {
    if (!account) return {true, boolean(false)};
    // toInt gives 0 for text that is not a number.
    account->PlayingState = in.Value("PlayingState").toInt();
    return {true, boolean(FStore.Update(*account))};
  }
  // Always answers. Without an account the index and summary are 0 and empty, and the category
  // names follow in index order.
  if (Op == QLatin1String("GetChannelInfo")) {
    TSoapElement info;
    info.Children.push_back(field("ChannelCategoryIndex",
                                  QString::number(account ? account->ChannelCategoryIndex : 0)));
    info.Children.push_back(field("ChannelSummary", account ? account->ChannelSummary : QString()));
    TSoapElement list = field("ChannelCategoryList", QString());
    for (const QString& category : TServiceStore::Categories()) list.Children.push_back(field("string", category));
    info.Children.push_back(std::move(list));
    return {true, std::move(info)};
  }
  if (Op == QLatin1String("SetChannelInfo")) {
    if (!account) return {true, boolean(false)};
    account->ChannelCategoryIndex = in.Value("ChannelCategoryIndex").toInt();
    account->ChannelSummary = in.Value("ChannelSummary");
    return {true, boolean(FStore.Update(*account))};
  }
  // Without an account the element has no children; the favourite and comment counts are always
  // "0".
  if (Op == QLatin1String("GetAccountInfo")) {
    TSoapElement info;
    if (account) {
      info.Children.push_back(field("UserName", account->UserName));
      info.Children.push_back(field("AccessCount", QString::number(account->AccessCount)));
      info.Children.push_back(field("FavoriteCount", "0"));
      info.Children.push_back(field("CommentCount", "0"));
      info.Children.push_back(field("email", account->Email));
    }
    return {true, std::move(info)};
  }
  if (Op == QLatin1String("SetUserName")) {
    if (!account) return {true, boolean(false)};
    account->UserName = in.Value("UserName");
    return {true, boolean(FStore.Update(*account))};
  }
  return {false, std::nullopt};
}

TServiceOperations::TAnswer TServiceOperations::runTV(const TCall& Call, const QString& Op) {
  const TSoapElement& in = Call.Operation;
  std::optional<TServiceStore::TAccount> account = sessionAccount(Call.Session);
  if (Op == QLatin1String("GetClientIP")) return {true, text(Call.ClientIP)};
  if (Op == QLatin1String("GetUserMessage")) {
    TSoapElement info;
    QString refusal;
    // The versions compare segment by segment: "2.1" against a minimum of "2.0.5" compares 2 with
    // 2, then 1 with 0, so no refusal is sent. An empty minimum turns the check off.
    const QVersionNumber version = QVersionNumber::fromString(in.Value("SoftwareVer"));
    if (!FMinimumVersion.isEmpty() && version < QVersionNumber::fromString(FMinimumVersion))
      refusal = QStringLiteral("您的软件版本过低,请升级到 %1 或更高的版本!").arg(FMinimumVersion);
    info.Children.push_back(field("LoginMessage", refusal));
    info.Children.push_back(field("FormMessage", QString()));
    info.Children.push_back(
        field("StateBarMessage", account ? QStringLiteral("欢迎, %1!").arg(account->UserName)
                                         : QString()));
    return {true, std::move(info)};
  }
  // Looks up the user id named in the call, not the session's, so the caller needs no login.
  if (Op == QLatin1String("GetOnlineTVAddressString")) {
    const std::optional<TServiceStore::TAccount> user = FStore.Account(in.Value("UserID"));
    return {true, text(user ? user->TVAddress : QString())};
  }
  if (Op == QLatin1String("GetOnlineTVAddress")) {
    const std::optional<TServiceStore::TAccount> user = FStore.Account(in.Value("UserID"));
    TSoapElement p;
    p.Children.push_back(field("UserID", in.Value("UserID")));
    p.Children.push_back(field("TVAddress", user ? user->TVAddress : QString()));
    p.Children.push_back(field("TVWidth", "0"));
    p.Children.push_back(field("TVHeight", "0"));
    p.Children.push_back(field("PlayingState", QString::number(user ? user->PlayingState : 0)));
    // IsValid tells only whether the account exists; the width and height are always "0".
    p.Children.push_back(field("IsValid", user ? "true" : "false"));
    return {true, std::move(p)};
  }
  if (Op == QLatin1String("SetOnlineTVAddress")) {
    if (!account) return {true, boolean(false)};
    const TSoapElement* address = in.Find("tVAddress");
    const TSoapElement* list = address ? address->Find("TVAddressList") : nullptr;
    // Viewers are sent to the first address: the Internet one of a
    // published show, the local network's of a recording.
    const TSoapElement* first = list && !list->Children.empty() ? &list->Children.front() : nullptr;
    // Keeps at most 300 characters. A missing or empty list stores an empty address, which the
    // channel page shows as no live show.
    account->TVAddress = first ? first->Value("IPAdress").left(300) : QString();
    return {true, boolean(FStore.Update(*account))};
  }
  return {false, std::nullopt};
}
