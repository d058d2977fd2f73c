/*
 * Client of the TV service endpoint. Every operation passes through callAsUser, which first
 * identifies the caller with the user service's ActionUser and only then sends the request,
 * watching FCancel. Answers are parsed into the shared service types. The user message is also
 * kept under FMessageLock, and the host address is stored in the owned TTVAddress, whose address
 * lists depend on it.
 */
#include "business/webservice/uTVService.h"

#include "business/webservice/uServiceEndpoints.h"
#include "business/webservice/uVWebservice.h"

TTVService::TTVService(TSoapTransport& aTransport, TVWebservice& aUser)
    : FClient(aTransport, TServiceEndpoints::TVService()), FUser(aUser) {}

TSoapResult TTVService::callAsUser(const QString& Operation,
                                   const std::vector<TSoapNode>& Parameters) {
  // If identification fails, its result is returned unchanged and the operation itself is never
  // sent.
  if (TSoapResult who = FUser.ActionUser(); !who.Ok) return who;
  // FCancel is passed by address; once CancelCalls sets it, nothing in this class clears it again.
  return FClient.Call(Operation, Parameters, &FCancel);
}

TServiceValue<TMessageInfo> TTVService::GetUserMessage(const QString& SoftwareVer) {
  const TSoapResult r = callAsUser(QStringLiteral("GetUserMessage"),
                                   {TSoapNode(QStringLiteral("SoftwareVer"), SoftwareVer)});
  if (!r.Ok) return TServiceValue<TMessageInfo>::Failure(r);
  TMessageInfo info;
  info.LoginMessage = r.Result.ChildText(u"LoginMessage");
  info.FormMessage = r.Result.ChildText(u"FormMessage");
  info.StateBarMessage = r.Result.ChildText(u"StateBarMessage");
  {
    std::lock_guard lock(FMessageLock);
    FMessageInfo = info;
  }
  return TServiceValue<TMessageInfo>::Success(std::move(info));
}

TMessageInfo TTVService::MessageInfo() const {
  std::lock_guard lock(FMessageLock);
  return FMessageInfo;
}

TServiceValue<QString> TTVService::GetOnlineTVAddressString() {
  const TSoapResult r = callAsUser(QStringLiteral("GetOnlineTVAddressString"),
                                   {TSoapNode(QStringLiteral("UserID"), FUser.UserID())});
  if (!r.Ok) return TServiceValue<QString>::Failure(r);
  return TServiceValue<QString>::Success(r.Result.Text);
}

TServiceValue<bool> TTVService::SetOnlineTVAddress(const TTVAddressData& Address) {
  std::vector<TSoapNode> items;
  // Each item becomes a TVAddressItem node with five children. Com travels as text, and width and
  // height as ints, which stay 0 in the lists TTVAddress builds.
  for (const TTVAddressItem& item : Address.TVAddressList)
    items.emplace_back(QStringLiteral("TVAddressItem"),
                       std::vector<TSoapNode>{TSoapNode::Int(QStringLiteral("IPType"), item.IPType),
                                              TSoapNode(QStringLiteral("IPAdress"), item.IPAdress),
                                              TSoapNode(QStringLiteral("Com"), item.Com),
                                              TSoapNode::Int(QStringLiteral("TVWidth"), item.TVWidth),
                                              TSoapNode::Int(QStringLiteral("TVHeight"), item.TVHeight)});
  std::vector<TSoapNode> address;
  address.emplace_back(QStringLiteral("TVAddressList"), std::move(items));
  address.emplace_back(QStringLiteral("UserID"), Address.UserID);
  // The lists from TTVAddress set neither UserID nor EntryTime, so those go out empty; an invalid
  // QDateTime formats as an empty string.
  address.emplace_back(QStringLiteral("EntryTime"), Address.EntryTime.toString(Qt::ISODate));
  const TSoapResult r =
      callAsUser(QStringLiteral("SetOnlineTVAddress"),
                 {TSoapNode(QStringLiteral("tVAddress"), std::move(address))});
  if (!r.Ok) return TServiceValue<bool>::Failure(r);
  // Only the exact text "true" counts as accepted; any other answer is a successful call whose
  // value is false.
  return TServiceValue<bool>::Success(r.Result.Text == QLatin1String("true"));
}

TServiceValue<QString> TTVService::GetHostAddress() {
  const TSoapResult r = callAsUser(QStringLiteral("GetClientIP"), {});
  if (!r.Ok) return TServiceValue<QString>::Failure(r);
  // The trimmed answer becomes the public host that DefaultInternetAddress and LocalList put into
  // the addresses.
  FTVAddress.SetHostAddress(r.Result.Text.trimmed());
  return TServiceValue<QString>::Success(r.Result.Text.trimmed());
}
