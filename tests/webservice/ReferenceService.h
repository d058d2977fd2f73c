#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A cadmyra-service of the test's own, on a free loopback port, with a
// fresh database holding the accounts the test asks for and a call log.
class TReferenceService {
 public:
  // Extra: more arguments (--min-version, --fault OP=KIND).
  explicit TReferenceService(const QStringList& Extra = {});
  ~TReferenceService();
  TReferenceService(const TReferenceService&) = delete;
  TReferenceService& operator=(const TReferenceService&) = delete;

  static bool AddAccount(const QString& Database, const QString& User, const QString& Password);
  // Starts the service; false (with Error) when it did not come up.
  bool Start(const QStringList& Accounts = {QStringLiteral("张三:secret1")});
  QString Url() const { return FUrl; }
  QString Error() const { return FError; }
  // "Service.Operation" per call, in order; Clear forgets the calls so far.
  QStringList Calls() const;
  void ClearCalls();
  // The videos the service has stored from uploads, and every file it
  // keeps for uploads (temporary copies and parts as well).
  QStringList UploadedVideos() const;
  QStringList UploadFiles() const;
  // Gives User the advertising of Schedule (a schedule document; empty: the
  // service's own few ads), through the service's seedads command; false
  // (with Error) when that fails. The service need not be running.
  bool SeedAds(const QString& User, const QJsonObject& Schedule = {});
  // Where the service keeps the advertising images.
  QString AdFolder() const { return FDir.filePath(QStringLiteral("service.db.ads")); }
  // A folder of the test's own beside the service's files.
  QString Scratch(const QString& Name) const { return FDir.filePath(Name); }

 private:
  QStringList FExtra;
  QTemporaryDir FDir;
  QProcess FProcess;
  QString FUrl;
  QString FError;
};
