#pragma once

#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>
#include <vector>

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

  // A video uploaded to an account's channel.
  struct TVideo {
    QString ID;
    QString UserID;
    int FileIndex = 0;  // the channel shows the highest first
    qint64 SizeBytes = 0;
    int Category = 0;
    QString Summary;
    QString UploadTime;
    int Width = 0;
    int Height = 0;
  };

  // Opens (and makes) the database; Error says why not.
  explicit TServiceStore(const QString& File);
  ~TServiceStore();
  TServiceStore(const TServiceStore&) = delete;
  TServiceStore& operator=(const TServiceStore&) = delete;

  // The channel categories, by index.
  static QStringList Categories() {
    return {QStringLiteral("新闻"), QStringLiteral("教育"), QStringLiteral("娱乐"),
            QStringLiteral("体育"), QStringLiteral("其他")};
  }

  bool IsOpen() const { return FDb != nullptr; }
  QString Error() const { return FError; }

  bool AddAccount(const QString& UserID, const QString& Password);
  std::optional<TAccount> Account(const QString& UserID);
  // The account when the password is its own.
  std::optional<TAccount> Check(const QString& UserID, const QString& Password);
  bool Update(const TAccount& Account);

  bool AddVideo(const TVideo& Video);
  // The account's videos, highest FileIndex first.
  std::vector<TVideo> Videos(const QString& UserID);
  // Its place and subject.
  bool UpdateVideo(const TVideo& Video);
  bool DeleteVideo(const QString& ID);

 private:
  bool exec(const char* Sql);

  mutable std::mutex FLock;
  sqlite3* FDb = nullptr;
  QString FError;
};
