#pragma once

#include <QString>
#include <mutex>
#include <optional>

struct sqlite3;

// The service's data in one SQLite file: accounts with their latest login
// id, channel data and the addresses a user published. One connection,
// used under one lock by the server's threads.
class TServiceStore {
 public:
  struct TAccount {
    QString UserID;
    QString Password;
    QString UserName;
    QString Email;
    QString LoginID;
    int PlayingState = 0;
    int ChannelCategoryIndex = 0;
    QString ChannelSummary;
    QString TVAddress;
    int AccessCount = 0;
  };

  // Opens (and makes) the database; Error says why not.
  explicit TServiceStore(const QString& File);
  ~TServiceStore();
  TServiceStore(const TServiceStore&) = delete;
  TServiceStore& operator=(const TServiceStore&) = delete;

  bool IsOpen() const { return FDb != nullptr; }
  QString Error() const { return FError; }

  bool AddAccount(const QString& UserID, const QString& Password);
  std::optional<TAccount> Account(const QString& UserID);
  // The account when the password is its own.
  std::optional<TAccount> Check(const QString& UserID, const QString& Password);
  bool Update(const TAccount& Account);

 private:
  bool exec(const char* Sql);

  mutable std::mutex FLock;
  sqlite3* FDb = nullptr;
  QString FError;
};
