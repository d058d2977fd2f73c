#pragma once

#include <QString>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "uServiceStore.h"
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
  struct TAnswer {
    bool Known = true;  // an operation of that service
    std::optional<TSoapElement> Result;
  };

  TServiceOperations(TServiceStore& aStore, QString aMinimumVersion);

  TAnswer Run(const TCall& Call);

 private:
  TAnswer runUser(const TCall& Call, const QString& Op);
  TAnswer runTV(const TCall& Call, const QString& Op);
  std::optional<TServiceStore::TAccount> sessionAccount(const QString& Session);
  void bind(const QString& Session, const QString& UserID);

  TServiceStore& FStore;
  QString FMinimumVersion;
  std::mutex FSessionLock;
  std::map<QString, QString> FSessions;  // cookie -> user id
};
