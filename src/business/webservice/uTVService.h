#pragma once

#include <QString>
#include <atomic>
#include <mutex>

#include "business/webservice/uServiceTypes.h"
#include "business/webservice/uTVAddress.h"
#include "business/webservice/uServiceValue.h"
#include "platform/soap/uSoapClient.h"

class TSoapTransport;
class TVWebservice;

// The client of the address and message service. Each call first says who
// is calling, through the user service's ActionUser.
class TTVService {
 public:
  TTVService(TSoapTransport& aTransport, TVWebservice& aUser);

  void SetBaseUrl(const QString& BaseUrl) { FClient.SetBaseUrl(BaseUrl); }
  void CancelCalls() { FCancel = true; }

  // Keeps a copy of the answer (MessageInfo()).
  TServiceValue<TMessageInfo> GetUserMessage(const QString& SoftwareVer);
  TMessageInfo MessageInfo() const;
  TServiceValue<QString> GetOnlineTVAddressString();
  TServiceValue<bool> SetOnlineTVAddress(const TTVAddressData& Address);
  // The computer's address as the service sees it; kept as the public
  // address of TVAddress().
  TServiceValue<QString> GetHostAddress();

  TTVAddress& TVAddress() { return FTVAddress; }

 private:
  TSoapResult callAsUser(const QString& Operation, const std::vector<TSoapNode>& Parameters);

  TSoapClient FClient;
  TVWebservice& FUser;
  std::atomic<bool> FCancel{false};
  mutable std::mutex FMessageLock;
  TMessageInfo FMessageInfo;
  TTVAddress FTVAddress;
};
