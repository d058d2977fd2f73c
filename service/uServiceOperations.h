#pragma once

#include <QString>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "uServiceAds.h"
#include "uServiceStore.h"
#include "uServiceUploads.h"
#include "uSoapMessage.h"

// The operations of the user and channel service and of the address and
// message service. A session (the cookie) is bound to an account by Login
// or ActionUser; the other operations act for that account.
class TServiceOperations {
 public:
  struct TCall {
    QString Service;   // "VWebService"
    QString Session;   // the session cookie's value
    QString ClientIP;  // as the connection shows it
    TSoapElement Operation;
  };
  using TAnswer = TServiceAnswer;

  // Folder: where uploads are kept; QuotaBytes: each account's upload space.
  TServiceOperations(TServiceStore& aStore, QString aMinimumVersion, const QString& Folder,
                     qint64 QuotaBytes);

  TAnswer Run(const TCall& Call);
  // The advertising service (not owned); without it the service has none.
  void SetAds(TServiceAds* aAds) { FAds = aAds; }

 private:
  TAnswer runUser(const TCall& Call, const QString& Op);
  TAnswer runTV(const TCall& Call, const QString& Op);
  std::optional<TServiceStore::TAccount> sessionAccount(const QString& Session);
  void bind(const QString& Session, const QString& UserID);

  TServiceStore& FStore;
  QString FMinimumVersion;
  std::mutex FSessionLock;
  std::map<QString, QString> FSessions;  // cookie -> user id
  TServiceUploads FUploads;
  TServiceAds* FAds = nullptr;
};
