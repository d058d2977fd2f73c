#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <mutex>
#include <optional>

#include "uSoapMessage.h"

struct sqlite3;

// The advertising service: what each account is allowed to show, the strip's
// parameters and its schedule of periods, kept per account in the SQLite
// database as one JSON document, and the images in a folder served over
// HTTP. The service's clock may run ahead of or behind the machine's
// (ClockOffsetSeconds), as a remote service's clock does.
class TServiceAds {
 public:
  // Database: the service's SQLite file (its own connection); Folder: where
  // the images lie, served under /ADImages.
  TServiceAds(const QString& Database, QString Folder, qint64 ClockOffsetSeconds);
  ~TServiceAds();
  TServiceAds(const TServiceAds&) = delete;
  TServiceAds& operator=(const TServiceAds&) = delete;

  bool IsOpen() const { return FDb != nullptr; }
  QString Error() const { return FError; }
  QString Folder() const { return FFolder; }
  // The address the images are served from, told to the clients.
  void SetImageBaseUrl(const QString& Url) { FImageBaseUrl = Url; }
  QDateTime Now() const;

  // Makes the images of Document and keeps it (its periods with absolute
  // times) as UserID's advertising. Without a document: a few coloured images
  // and two periods, the first on air now. False, with Error, on failure.
  bool Seed(const QString& UserID, const QJsonObject& Document);
  static QJsonObject DefaultSchedule();

  // An operation of ADWebService for the account (none: an empty schedule).
  TServiceAnswer Run(const QString& Operation, const std::optional<QString>& UserID);

 private:
  std::optional<QJsonObject> load(const QString& UserID);
  // The image file of an ad, when it lies inside the folder.
  QString imageFile(const QString& ADID, const QString& Path) const;
  QString signature(const QString& ADID, const QString& Path) const;
  bool makeImage(const QString& ADID, const QJsonObject& Image, int Width, int Height);
  QDateTime absolute(const QJsonObject& Period, const char* Name, const char* OffsetName) const;

  mutable std::mutex FLock;
  sqlite3* FDb = nullptr;
  QString FError;
  QString FFolder;
  qint64 FClockOffsetSeconds = 0;
  QString FImageBaseUrl;
};
