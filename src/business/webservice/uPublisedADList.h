#pragma once

#include <QDateTime>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "business/webservice/uPublishADPeriodOfTime.h"

// The advertising schedule as last received, in the service's order (by
// start), and the local cache of its images.
//
// Everything the service names is untrusted: a cached image is stored under
// a name made from a hash of its ad and path, never under the path itself,
// so no ADID or ImagePath ("..", an absolute path) can place a file outside
// the cache folder. Images are fetched over http or https only, size-capped.
//
// csPublishADPeriodOfTimeList guards the list; csDownloadFile serialises the
// downloads and the removal of the cache. Periods are shared: one being
// downloaded or put on air stays alive while a refresh replaces the list.
class TPublisedADList {
 public:
  using TPeriod = std::shared_ptr<TPublishADPeriodOfTime>;

  // ImageFolderPath_Local: the cache folder; DeleteAtEnd: the folder goes
  // with this object (the program's own cache), else it is kept.
  TPublisedADList(QString aImageFolderPath_Local, bool aDeleteAtEnd);
  ~TPublisedADList();
  TPublisedADList(const TPublisedADList&) = delete;
  TPublisedADList& operator=(const TPublisedADList&) = delete;

  QString ImageFolderPath_Local() const { return FImageFolderPath_Local; }
  // Where the image Path of ad ADID is cached: always directly inside the
  // cache folder.
  QString LocalPathFor(const QString& ADID, const QString& Path) const;
  // ImageFolderPath + "/" + ADID + "/" + Path; empty when that is no http
  // or https address.
  static QString ImageUrl(const QString& ImageFolderPath, const QString& ADID, const QString& Path);

  // A fresh schedule: every period not downloaded and not on air.
  void Replace(std::vector<TPeriod> Periods);
  std::vector<TPeriod> Periods() const;
  int Count() const;

  // Downloads the images of the periods not yet downloaded (only the first
  // period with FirstOnly); a period counts as downloaded once each of its
  // images was tried. False when Cancel ended it.
  bool DownloadImages(const QString& ImageFolderPath, bool FirstOnly,
                      const std::atomic<bool>* Cancel);
  // The cached copy of one image, downloaded again unless its MD5 is
  // Signature; true when a copy exists afterwards.
  bool EnsureImage(const QString& ImageFolderPath, const QString& ADID, const QString& Path,
                   const QString& Signature, QString& LocalPath, const std::atomic<bool>* Cancel);

  // The index of the period to put on air at ServiceNow: the first not on
  // air whose start <= ServiceNow <= end; the scan stops at the first period
  // that starts later. -1: none.
  int CurrentPeriodToPush(const QDateTime& ServiceNow) const;
  // The period at Index when it can go on air (downloaded, not on air yet).
  TPeriod TakeForPush(int Index) const;
  void MarkPushed(const TPeriod& Period);
  // A copy of the period's ads, read under the list lock.
  std::vector<TPublishedADData> AdsOf(const TPeriod& Period) const;

 private:
  bool downloadTo(const QString& Url, const QString& LocalPath, const std::atomic<bool>* Cancel);

  const QString FImageFolderPath_Local;
  const bool FDeleteAtEnd;
  mutable std::mutex csPublishADPeriodOfTimeList;
  std::vector<TPeriod> PublishADPeriodOfTimeList;
  std::mutex csDownloadFile;
};
