#pragma once

#include <QString>

#include "business/webservice/uServiceTypes.h"

class TWebService;

// The login's conversation with the service, without its window: what the
// login form runs on a worker thread and `cadmyra-cli login` runs as it is.
class TUserLogin {
 public:
  struct TOutcome {
    bool Succeed = false;
    // The hint the login form shows when it did not succeed.
    QString Hint;
    QString LoginID;
    TMessageInfo Messages;
  };

  // Checks the entries, logs in, asks the service's messages for this
  // version; on success the account is kept in the user service for every
  // later call. Never throws; every failure is a hint.
  static TOutcome Run(TWebService& Service, const QString& UserID, const QString& Password,
                      const QString& SoftwareVer);
};
