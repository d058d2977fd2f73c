#pragma once

#include <QDateTime>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>

#include "business/webservice/uADTypes.h"
#include "business/webservice/uPublisedADList.h"
#include "business/webservice/uServiceValue.h"
#include "platform/soap/uSoapClient.h"

class TSignalThread_Block;
class TSoapTransport;
class TVWebservice;

// The client of the advertising service: the account's permission, the
// strip's parameters and the schedule, each asked after ActionUser; it
// keeps the last answers and the schedule with its image cache, and
// downloads the images on a thread of its own (DownloadADThread).
class TADWebService {
 public:
  // The service's numbers are clamped to these.
  static constexpr int csLeastPlayPauseTime = 1000;
  static constexpr int csMostPlayPauseTime = 3600 * 1000;
  static constexpr int csLeastDownloadADPeriod = 1;
  static constexpr int csMostDownloadADPeriod = 7 * 24 * 60;

  // ImageFolderPath_Local: the image cache; DeleteCacheAtEnd: it goes with
  // this client.
  TADWebService(TSoapTransport& aTransport, TVWebservice& aUser,
                const QString& ImageFolderPath_Local, bool DeleteCacheAtEnd);
  ~TADWebService();
  TADWebService(const TADWebService&) = delete;
  TADWebService& operator=(const TADWebService&) = delete;

  void SetBaseUrl(const QString& BaseUrl) { FClient.SetBaseUrl(BaseUrl); }
  // Ends calls and downloads under way soon, and the download thread.
  void CancelCalls();
  bool IsCancelled() const { return FCancel; }
  const std::atomic<bool>* CancelFlag() const { return &FCancel; }

  // Each keeps a copy of a successful answer.
  TServiceValue<TUserADAccredit> GetUserADAccredit();
  TServiceValue<TADParameter> GetADParameter();
  // Replaces the schedule; with DownloadFirstPeriod the first period's
  // images are fetched at once on the calling thread; then the download
  // thread fetches the rest.
  TServiceValue<int> GetADData(bool DownloadFirstPeriod);
  // The service's clock.
  TServiceValue<QDateTime> GetWebserviceTime();

  TUserADAccredit UserADAccredit() const;
  // The kept parameters, numbers clamped to what the program can show.
  TADParameter ADParameter() const;
  TPublisedADList& ADList() { return *FADList; }

  void SetCurrentPeriod(const QDateTime& Start, const QDateTime& End);
  QString CurrentADStartTime() const;
  QString CurrentADEndTime() const;

  // A date-time of the wire: ISO 8601; without a zone it is the local time.
  static QDateTime ParseDateTime(const QString& Text);

 private:
  TSoapResult callAsUser(const QString& Operation);

  TSoapClient FClient;
  TVWebservice& FUser;
  std::atomic<bool> FCancel{false};
  mutable std::mutex FKeptLock;
  TUserADAccredit _UserADAccredit;
  TADParameter _ADParameter;
  QString FCurrentADStartTime;
  QString FCurrentADEndTime;
  std::unique_ptr<TPublisedADList> FADList;
  std::unique_ptr<TSignalThread_Block> DownloadADThread;
};
