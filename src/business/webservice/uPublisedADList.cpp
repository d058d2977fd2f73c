/*
 * Keeps the schedule as shared periods behind csPublishADPeriodOfTimeList and the image cache
 * behind csDownloadFile. DownloadImages copies the list and each period's ads, downloads outside
 * the list lock, then writes the ads back with their local paths and marks the period.
 * CurrentPeriodToPush, TakeForPush and MarkPushed then choose a downloaded period for air and mark
 * it so it is not put on air again.
 */
#include "business/webservice/uPublisedADList.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSaveFile>
#include <QUrl>

#include "common/components/uMD5Signature.h"
#include "platform/net/uHttpDownload.h"

TPublisedADList::TPublisedADList(QString aImageFolderPath_Local, bool aDeleteAtEnd)
    : FImageFolderPath_Local(QDir::cleanPath(std::move(aImageFolderPath_Local))),
      FDeleteAtEnd(aDeleteAtEnd) {}

TPublisedADList::~TPublisedADList() {
  // An empty folder path is skipped, as QDir("") would name the current directory.
  if (!FDeleteAtEnd || FImageFolderPath_Local.isEmpty()) return;
  // Waits for any download in progress before removing the folder.
  std::lock_guard lock(csDownloadFile);
  QDir(FImageFolderPath_Local).removeRecursively();
}

QString TPublisedADList::LocalPathFor(const QString& ADID, const QString& Path) const {
  // The separator keeps ("ab","c") and ("a","bc") from hashing alike; the name is 64 hex
  // characters plus ".img".
  const QByteArray key = ADID.toUtf8() + '\n' + Path.toUtf8();
  const QString name =
      QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex());
  return FImageFolderPath_Local + QLatin1Char('/') + name + QStringLiteral(".img");
}

QString TPublisedADList::ImageUrl(const QString& ImageFolderPath, const QString& ADID,
                                  const QString& Path) {
  QString base = ImageFolderPath.trimmed();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  const QString url = base + QLatin1Char('/') + ADID + QLatin1Char('/') + Path;
  return THttpDownload::IsAllowedUrl(url) ? url : QString();
}

void TPublisedADList::Replace(std::vector<TPeriod> Periods) {
  std::lock_guard lock(csPublishADPeriodOfTimeList);
  // Periods held elsewhere through their shared pointers stay alive after the swap.
  PublishADPeriodOfTimeList = std::move(Periods);
}

std::vector<TPublisedADList::TPeriod> TPublisedADList::Periods() const {
  std::lock_guard lock(csPublishADPeriodOfTimeList);
  // Copies the pointers, not the periods: their fields still need this lock.
  return PublishADPeriodOfTimeList;
}

int TPublisedADList::Count() const {
  std::lock_guard lock(csPublishADPeriodOfTimeList);
  return static_cast<int>(PublishADPeriodOfTimeList.size());
}

bool TPublisedADList::downloadTo(const QString& Url, const QString& LocalPath,
                                 const std::atomic<bool>* Cancel) {
  if (Url.isEmpty()) return false;
  const THttpDownload::TResult got = THttpDownload::Get(Url, THttpDownload::TOptions{}, Cancel);
  if (!got.Ok) return false;
  // The folder is made only after a successful fetch; any failure leaves an existing file
  // untouched, as QSaveFile replaces it only on commit.
  if (!QDir().mkpath(FImageFolderPath_Local)) return false;
  // Whole or not at all: a half-written picture would be taken for the ad.
  QSaveFile file(LocalPath);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(got.Data);
  return file.commit();
}

bool TPublisedADList::EnsureImage(const QString& ImageFolderPath, const QString& ADID,
                                  const QString& Path, const QString& Signature, QString& LocalPath,
                                  const std::atomic<bool>* Cancel) {
  // Set before any download, so the caller records the path even when the fetch fails.
  LocalPath = LocalPathFor(ADID, Path);
  // Held across the check and the download, so two threads never write the same file together and
  // the destructor cannot remove the folder mid-write.
  std::lock_guard lock(csDownloadFile);
  if (!TMD5Signature::Matches(LocalPath, Signature))
    downloadTo(ImageUrl(ImageFolderPath, ADID, Path), LocalPath, Cancel);
  // downloadTo's result is not used; the answer is whether a file exists, so an older copy whose
  // MD5 differs still counts.
  return QFile::exists(LocalPath);
}

bool TPublisedADList::DownloadImages(const QString& ImageFolderPath, bool FirstOnly,
                                     const std::atomic<bool>* Cancel) {
  std::vector<TPeriod> periods = Periods();
  // Keeps the first period in list order even if already downloaded, in which case the call
  // fetches nothing.
  if (FirstOnly && periods.size() > 1) periods.resize(1);
  for (const TPeriod& period : periods) {
    std::vector<TPublishedADData> ads;
    {
      std::lock_guard lock(csPublishADPeriodOfTimeList);
      // A period with no ads is left unmarked.
      if (period->IfFinishDownloadImage || period->PublishedADDataList.empty()) continue;
      ads = period->PublishedADDataList;
    }
    for (TPublishedADData& ad : ads) {
      // Returning here skips the write-back, so the period stays not downloaded; the next pass
      // finds the already cached images by their MD5 and does not fetch them again.
      if (Cancel && *Cancel) return false;
      if (!ad.BackImagePath.isEmpty())
        EnsureImage(ImageFolderPath, ad.ADID, ad.BackImagePath, ad.BackImageSignature,
                    ad.LocalBackgroundImagePath, Cancel);
      for (TPublishedADItem& item : ad.PublishedADItemList) {
        if (Cancel && *Cancel) return false;
        EnsureImage(ImageFolderPath, ad.ADID, item.ImagePath, item.ImageSignature,
                    item.LocalImagePath, Cancel);
      }
      // Marked once every image was tried, whether or not each arrived.
      ad.IfFinishDownloadImage = true;
    }
    std::lock_guard lock(csPublishADPeriodOfTimeList);
    // Writes into the shared period, which may no longer be in the list if Replace ran meanwhile.
    period->PublishedADDataList = std::move(ads);
    period->IfFinishDownloadImage = true;
  }
  return true;
}

int TPublisedADList::CurrentPeriodToPush(const QDateTime& ServiceNow) const {
  std::lock_guard lock(csPublishADPeriodOfTimeList);
  // Relies on the list being ordered by start. Example: A 10:00–11:00 on air, B 11:00–12:00, C
  // 13:00–14:00; at 11:30 A is skipped and 1 is returned; at 12:30 B has ended and C starts later,
  // so -1.
  for (std::size_t i = 0; i < PublishADPeriodOfTimeList.size(); ++i) {
    const TPublishADPeriodOfTime& p = *PublishADPeriodOfTimeList[i];
    if (p.StartDateTime > ServiceNow) return -1;
    if (!p.IfPushedAD && p.EndDateTime >= ServiceNow) return static_cast<int>(i);
  }
  return -1;
}

TPublisedADList::TPeriod TPublisedADList::TakeForPush(int Index) const {
  std::lock_guard lock(csPublishADPeriodOfTimeList);
  if (Index < 0 || Index >= static_cast<int>(PublishADPeriodOfTimeList.size())) return nullptr;
  const TPeriod& period = PublishADPeriodOfTimeList[static_cast<std::size_t>(Index)];
  // Out of range, already on air or not yet downloaded all give nullptr.
  if (period->IfPushedAD || !period->IfFinishDownloadImage) return nullptr;
  return period;
}

void TPublisedADList::MarkPushed(const TPeriod& Period) {
  std::lock_guard lock(csPublishADPeriodOfTimeList);
  // A null period is ignored.
  if (Period) Period->IfPushedAD = true;
}

std::vector<TPublishedADData> TPublisedADList::AdsOf(const TPeriod& Period) const {
  std::lock_guard lock(csPublishADPeriodOfTimeList);
  return Period ? Period->PublishedADDataList : std::vector<TPublishedADData>{};
}
