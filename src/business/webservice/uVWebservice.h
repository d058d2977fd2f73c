#pragma once

#include <QString>
#include <atomic>
#include <mutex>

#include "business/webservice/uServiceTypes.h"
#include "business/webservice/uServiceValue.h"
#include "platform/soap/uSoapClient.h"

class TSoapTransport;

// The client of the user and channel service. Every call but Login first
// says who is calling (ActionUser), so it works even when the service has
// forgotten the session. Callable from any thread.
class TVWebservice {
 public:
  explicit TVWebservice(TSoapTransport& aTransport);

  void SetBaseUrl(const QString& BaseUrl) { FClient.SetBaseUrl(BaseUrl); }
  // Ends calls under way soon (the program closes).
  void CancelCalls() { FCancel = true; }

  // The login id; empty when the service refuses the account.
  TServiceValue<QString> Login(const QString& aUserID, const QString& aPassword);
  // The account the calls are made for, once a login succeeded.
  void SetAccount(const QString& aUserID, const QString& aPassword, const QString& aLoginID);
  QString UserID() const;
  QString SoftWareLoginID() const;
  // The account's password, for remembering it when the user asks to.
  QString Password() const;

  TSoapResult ActionUser();
  TServiceValue<QString> GetSoftWareLoginID();
  TServiceValue<bool> SetPlayingState(int PlayingState);
  TServiceValue<TChannelInfo> GetChannelInfo();
  TServiceValue<bool> SetChannelInfo(int ChannelCategoryIndex, const QString& ChannelSummary);
  TServiceValue<TAccountInfo> GetAccountInfo();
  TServiceValue<bool> SetUserName(const QString& UserName);

  // The same account has logged in again elsewhere since our login. An
  // unanswered or empty answer is no repeat login.
  TServiceValue<bool> IfRepeatLogin();
  // The channel's page: the service's address + "/UserMainPage.aspx?USERID="
  // + the user id.
  QString GetChannelAddress(const QString& WebAddress) const;

 private:
  // ActionUser, then the operation.
  TSoapResult callAsUser(const QString& Operation, const std::vector<TSoapNode>& Parameters);

  TSoapClient FClient;
  std::atomic<bool> FCancel{false};
  mutable std::mutex FAccountLock;
  QString FUserID;
  QString FPassword;
  QString FSoftWareLoginID;
};
