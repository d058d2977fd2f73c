/*
 * Asks the advertising service for the account's ad permission, the strip's parameters, the
 * schedule and the service's clock, each through callAsUser, which first needs TVWebservice's
 * ActionUser to succeed. Successful answers are kept under FKeptLock and read back by the
 * accessors, and ADParameter clamps the kept numbers on every read. GetADData replaces the
 * schedule in the TPublisedADList, may download the first period on the caller's thread, then
 * signals DownloadADThread, whose TDownloadADWork downloads every period not yet done. FCancel is
 * shared by the calls, the downloads and the work; the destructor sets it and joins the thread
 * before the list is destroyed.
 */
#include "business/webservice/uADWebService.h"

#include <algorithm>

#include "business/webservice/uServiceEndpoints.h"
#include "business/webservice/uVWebservice.h"
#include "common/components/threads/uSignalThread_Block.h"

namespace {

// Downloads the images of every period each time it is signalled.
class TDownloadADWork : public TSignalThreadWork {
 public:
  // Holds references only; the destructor resets the thread before the list, so the work never
  // runs against a destroyed service or list.
  TDownloadADWork(TADWebService& aService, const std::atomic<bool>& aCancel)
      : Service(aService), Cancel(aCancel) {}
  void Execute() override {
    // A cancel set before the signal skips the whole pass; one set during the pass is seen by
    // DownloadImages between images.
    if (Cancel) return;
    // With FirstOnly false every period not yet marked downloaded is fetched; one already done by
    // GetADData(true) is skipped. ADParameter() supplies a clamped copy read under the lock.
    Service.ADList().DownloadImages(Service.ADParameter().ImageFolderPath, false, &Cancel);
  }

 private:
  TADWebService& Service;
  const std::atomic<bool>& Cancel;
};

// Builds a new shared period from one PublishADPeriodOfTime node with both flags false; a missing
// list leaves its vector empty, and a date that does not parse stays an invalid QDateTime.
std::shared_ptr<TPublishADPeriodOfTime> ReadPeriod(const TSoapNode& Node) {
  auto period = std::make_shared<TPublishADPeriodOfTime>();
  period->StartDateTime = TADWebService::ParseDateTime(Node.ChildText(u"StartDateTime"));
  period->EndDateTime = TADWebService::ParseDateTime(Node.ChildText(u"EndDateTime"));
  if (const TSoapNode* list = Node.Child(u"PublishedADDataList"))
    for (const TSoapNode& a : list->Children) {
      // Children of other names are skipped here and in the item loop, so stray nodes add nothing.
      if (a.Name != QLatin1String("PublishedADData")) continue;
      TPublishedADData data;
      data.ADID = a.ChildText(u"ADID");
      data.ADShedIndex = a.ChildInt(u"ADShedIndex");
      data.BackImagePath = a.ChildText(u"BackImagePath");
      data.BackImageSignature = a.ChildText(u"BackImageSignature");
      if (const TSoapNode* items = a.Child(u"PublishedADItemList"))
        for (const TSoapNode& i : items->Children) {
          if (i.Name != QLatin1String("PublishedADItem")) continue;
          TPublishedADItem item;
          item.ImageID = i.ChildText(u"ImageID");
          item.ImageIndex = i.ChildInt(u"ImageIndex");
          item.ImagePath = i.ChildText(u"ImagePath");
          item.ImageSignature = i.ChildText(u"ImageSignature");
          data.PublishedADItemList.push_back(std::move(item));
        }
      period->PublishedADDataList.push_back(std::move(data));
    }
  return period;
}

}  // namespace

TADWebService::TADWebService(TSoapTransport& aTransport, TVWebservice& aUser,
                             const QString& ImageFolderPath_Local, bool DeleteCacheAtEnd)
    : FClient(aTransport, TServiceEndpoints::ADWebService()),
      FUser(aUser),
      FADList(std::make_unique<TPublisedADList>(ImageFolderPath_Local, DeleteCacheAtEnd)),
      DownloadADThread(std::make_unique<TSignalThread_Block>(this)) {
  // The work is attached now, but the thread is only started and signalled by GetADData.
  DownloadADThread->SetThread(std::make_unique<TDownloadADWork>(*this, FCancel));
}

TADWebService::~TADWebService() {
  // The flag is set first so a download under way returns between images and the join below ends
  // soon.
  CancelCalls();
  // Joined before the list it downloads into goes.
  DownloadADThread.reset();
  // The list, and with DeleteCacheAtEnd its cache folder, goes only after no download can still
  // write into it.
  FADList.reset();
}

void TADWebService::CancelCalls() {
  // Nothing in this class sets the flag back, so after this every later call fails at once.
  FCancel = true;
  if (DownloadADThread) DownloadADThread->Terminate();
}

TSoapResult TADWebService::callAsUser(const QString& Operation) {
  // A cancelled client makes no network call at all; a failing ActionUser is passed back as it
  // came.
  if (FCancel) return TSoapResult::Failure(QStringLiteral("已取消"));
  if (TSoapResult who = FUser.ActionUser(); !who.Ok) return who;
  return FClient.Call(Operation, {}, &FCancel);
}

QDateTime TADWebService::ParseDateTime(const QString& Text) {
  // Text with milliseconds matches the first form; text without them falls back to plain ISODate.
  // The result is in UTC, or an invalid QDateTime for empty or unreadable text.
  QDateTime time = QDateTime::fromString(Text.trimmed(), Qt::ISODateWithMs);
  if (!time.isValid()) time = QDateTime::fromString(Text.trimmed(), Qt::ISODate);
  return time.isValid() ? time.toUTC() : QDateTime();
}

TServiceValue<TUserADAccredit> TADWebService::GetUserADAccredit() {
  const TSoapResult r = callAsUser(QStringLiteral("GetUserADAccredit"));
  // On failure the previously kept permission stays as it was.
  if (!r.Ok) return TServiceValue<TUserADAccredit>::Failure(r);
  TUserADAccredit accredit;
  accredit.IfShowAD = r.Result.ChildBool(u"IfShowAD");
  accredit.IfShowLogo = r.Result.ChildBool(u"IfShowLogo");
  std::lock_guard lock(FKeptLock);
  _UserADAccredit = accredit;
  return TServiceValue<TUserADAccredit>::Success(accredit);
}

TServiceValue<TADParameter> TADWebService::GetADParameter() {
  const TSoapResult r = callAsUser(QStringLiteral("GetADParameter"));
  // The numbers are kept raw here; clamping happens in ADParameter on each read.
  if (!r.Ok) return TServiceValue<TADParameter>::Failure(r);
  TADParameter p;
  p.ImageFolderPath = r.Result.ChildText(u"ImageFolderPath");
  p.ADHeight = r.Result.ChildInt(u"ADHeight");
  if (const TSoapNode* widths = r.Result.Child(u"ADWidthList"))
    for (const TSoapNode& w : widths->Children) {
      // A list too long to be a list of strip widths is cut short.
      if (p.ADWidthList.size() >= 64) break;
      bool ok = false;
      const int width = w.Text.toInt(&ok);
      if (ok) p.ADWidthList.push_back(width);
    }
  // May exceed the list's length as received; ADParameter clamps it to the list size.
  p.ADWidthItemCount = r.Result.ChildInt(u"ADWidthItemCount");
  p.ADItemsCount = r.Result.ChildInt(u"ADItemsCount");
  p.PlayPauseTime = r.Result.ChildInt(u"PlayPauseTime");
  p.DownloadADDataTime = r.Result.ChildInt(u"DownloadADDataTime");
  p.DownloadADPeriod = r.Result.ChildInt(u"DownloadADPeriod");
  p.IsUseArea = r.Result.ChildBool(u"IsUseArea");
  p.IsAction = r.Result.ChildBool(u"IsAction");
  {
    std::lock_guard lock(FKeptLock);
    _ADParameter = p;
  }
  // Returned through ADParameter so the caller gets the clamped values, not the raw p.
  return TServiceValue<TADParameter>::Success(ADParameter());
}

TServiceValue<int> TADWebService::GetADData(bool DownloadFirstPeriod) {
  const TSoapResult r = callAsUser(QStringLiteral("GetADData"));
  // On failure the old schedule stays; on success an empty answer clears it.
  if (!r.Ok) return TServiceValue<int>::Failure(r);
  std::vector<TPublisedADList::TPeriod> periods;
  if (const TSoapNode* list = r.Result.Child(u"PublishADPeriodOfTimeList"))
    for (const TSoapNode& p : list->Children)
      if (p.Name == QLatin1String("PublishADPeriodOfTime")) periods.push_back(ReadPeriod(p));
  // The count is of periods parsed, whatever their downloads later do.
  const int count = static_cast<int>(periods.size());
  // A download pass already running keeps its own shared copies of the old periods.
  FADList->Replace(std::move(periods));
  // Blocks the caller until each image of the first period has been tried.
  if (DownloadFirstPeriod) FADList->DownloadImages(ADParameter().ImageFolderPath, true, &FCancel);
  // After a cancel the thread is neither started nor signalled.
  if (!FCancel) {
    DownloadADThread->StartThread();
    DownloadADThread->ActiveThread();
  }
  return TServiceValue<int>::Success(count);
}

TServiceValue<QDateTime> TADWebService::GetWebserviceTime() {
  const TSoapResult r = callAsUser(QStringLiteral("GetWebserviceTime"));
  if (!r.Ok) return TServiceValue<QDateTime>::Failure(r);
  // The time is the answer's own text, not a child node.
  const QDateTime time = ParseDateTime(r.Result.Text);
  if (!time.isValid())
    return TServiceValue<QDateTime>::Failure(QStringLiteral("服务器的时间无法识别"));
  return TServiceValue<QDateTime>::Success(time);
}

TUserADAccredit TADWebService::UserADAccredit() const {
  std::lock_guard lock(FKeptLock);
  return _UserADAccredit;
}

TADParameter TADWebService::ADParameter() const {
  // The kept copy is taken under the lock and clamped outside it.
  TADParameter p;
  {
    std::lock_guard lock(FKeptLock);
    p = _ADParameter;
  }
  // The service's numbers are not trusted to be sane: an index or count
  // beyond the list, a period of no time, a refresh every few seconds.
  p.ADWidthItemCount = std::clamp(p.ADWidthItemCount, 0, static_cast<int>(p.ADWidthList.size()));
  // Examples: ADWidthList of 3 with ADWidthItemCount 5 gives 3; PlayPauseTime 0 gives 1000;
  // DownloadADPeriod 0 gives 1 and 20000 gives 10080; ADHeight -4 gives 0.
  p.PlayPauseTime = std::clamp(p.PlayPauseTime, csLeastPlayPauseTime, csMostPlayPauseTime);
  p.DownloadADPeriod =
      std::clamp(p.DownloadADPeriod, csLeastDownloadADPeriod, csMostDownloadADPeriod);
  p.ADHeight = std::max(0, p.ADHeight);
  return p;
}

void TADWebService::SetCurrentPeriod(const QDateTime& Start, const QDateTime& End) {
  std::lock_guard lock(FKeptLock);
  // Stored as local-time text; an invalid QDateTime yields an empty string.
  FCurrentADStartTime = Start.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  FCurrentADEndTime = End.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString TADWebService::CurrentADStartTime() const {
  std::lock_guard lock(FKeptLock);
  return FCurrentADStartTime;
}

QString TADWebService::CurrentADEndTime() const {
  std::lock_guard lock(FKeptLock);
  return FCurrentADEndTime;
}
