/*
 * Coordinates advertising. A TADWebService client fetches and keeps the service's answers, and a
 * TADTimeManager schedule calls back here to refresh the schedule and put periods on air. The
 * shared strip is guarded by one mutex, pushes are serialized by a second, and the background
 * fetch is tracked under a third with a flag and a condition variable. Teardown cancels calls,
 * joins the fetch thread, then destroys the schedule before the client it calls into.
 */
#include "business/webservice/uADManagement.h"

#include <QImage>
#include <QImageReader>

#include "common/params/uSystemParameter.h"
#include "entity/programme/innermedia/uInnerMedia.h"

namespace {

// A cached picture as the strip draws it; null when it cannot be read.
QImage LoadPicture(const QString& Path) {
  QImageReader reader(Path);
  // A picture for a strip a few hundred pixels wide: anything much larger
  // is not one.
  const QSize size = reader.size();
  // The size comes from the header before decoding, so oversized files are rejected unread (e.g.
  // 9000x100 is rejected); an unknown size falls through to the read.
  if (size.isValid() && (size.width() > 8192 || size.height() > 2048)) return {};
  QImage image = reader.read();
  if (image.isNull()) return {};
  // Every strip picture ends up in the same RGB32 format.
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TADManagement::TADManagement(TSoapTransport& aTransport, TVWebservice& aUser,
                             TWebService& aWebService, const QString& ImageFolderPath_Local,
                             bool DeleteCacheAtEnd)
    : WebService(aWebService),
      FADWebService(std::make_unique<TADWebService>(aTransport, aUser, ImageFolderPath_Local,
                                                    DeleteCacheAtEnd)),
      FADTimeManager(std::make_unique<TADTimeManager>(*this)) {}

TADManagement::~TADManagement() {
  // Calls are cancelled before the join, so the fetch thread's waits end early.
  CancelCalls();
  if (FFetchThread.joinable()) FFetchThread.join();
  // The schedule calls into the client: it ends first.
  FADTimeManager.reset();
  FADWebService.reset();
}

void TADManagement::CancelCalls() {
  FADWebService->CancelCalls();
  if (FADTimeManager) FADTimeManager->Stop();
  FFetchDone.notify_all();
}

bool TADManagement::FetchNow() {
  // All three calls run even if an earlier one fails; the results are combined only at the end.
  const bool accredit = FADWebService->GetUserADAccredit().Ok;
  const bool parameter = FADWebService->GetADParameter().Ok;
  const bool data = FADWebService->GetADData(true).Ok;
  return accredit && parameter && data;
}

void TADManagement::StartFetch() {
  std::lock_guard lock(FFetchLock);
  // At most one fetch per object: the thread is joined only in the destructor, so once started it
  // stays joinable and later calls return. Nothing starts after cancellation.
  if (FFetchThread.joinable() || FADWebService->IsCancelled()) return;
  FFetching = true;
  FFetchThread = std::thread([this] {
    FetchNow();
    {
      std::lock_guard done(FFetchLock);
      // The flag is cleared under the lock before notifying, so a waiter checking the predicate
      // cannot miss the change.
      FFetching = false;
    }
    FFetchDone.notify_all();
  });
}

bool TADManagement::WaitFetched(std::chrono::milliseconds Timeout) {
  std::unique_lock lock(FFetchLock);
  if (!FFetchThread.joinable()) return false;
  // Cancellation ends the wait early, but the trailing check reports true only if the fetch
  // actually finished.
  return FFetchDone.wait_for(lock, Timeout, [this] {
    return !FFetching || FADWebService->IsCancelled();
  }) && !FFetching;
}

void TADManagement::SetInnerMedia(std::shared_ptr<TInnerMedia> aInnerMedia) {
  std::lock_guard lock(FInnerMediaLock);
  FInnerMedia = std::move(aInnerMedia);
}

void TADManagement::UpdateADParameter(TSystemParameter& Settings) {
  const TUserADAccredit accredit = FADWebService->UserADAccredit();
  const TADParameter p = FADWebService->ADParameter();
  Settings.IsNeedShowAD = accredit.IfShowAD;
  Settings.IsNeedShowLogo = accredit.IfShowLogo;
  std::shared_ptr<TInnerMedia> inner;
  {
    std::lock_guard lock(FInnerMediaLock);
    // The strip is copied out under its lock, so the lock is not held while the strip is updated.
    inner = FInnerMedia;
  }
  if (inner) {
    // Only the first ADWidthItemCount widths are used, and the count must not exceed the list's
    // size; e.g. {300,468,728} with a count of 2 gives {300,468}.
    const std::vector<int> widths(p.ADWidthList.begin(),
                                  p.ADWidthList.begin() + p.ADWidthItemCount);
    inner->InnerMedia_AD.SetADParameter(p.ADHeight, widths, p.PlayPauseTime);
  }
  FADTimeManager->SetDownloadADPeriod(p.DownloadADPeriod);
}

bool TADManagement::PushAD(int Index) {
  std::shared_ptr<TInnerMedia> inner;
  {
    std::lock_guard lock(FInnerMediaLock);
    inner = FInnerMedia;
  }
  if (!inner) return false;
  // Held from taking the period until it is marked pushed, so two pushes cannot interleave.
  std::lock_guard push(FPushLock);
  TPublisedADList& list = FADWebService->ADList();
  const TPublisedADList::TPeriod period = list.TakeForPush(Index);
  // A period that TakeForPush does not hand out ends the push with the strip unchanged.
  if (!period) return false;
  const QString folder = FADWebService->ADParameter().ImageFolderPath;
  // Pictures are fetched and read before the strip's lock is taken: the
  // slide and the show must not wait on the network.
  std::vector<std::unique_ptr<TInnerMedia_ADItem>> items;
  for (const TPublishedADData& ad : list.AdsOf(period)) {
    auto item = std::make_unique<TInnerMedia_ADItem>();
    QString local;
    if (!ad.BackImagePath.isEmpty() &&
        list.EnsureImage(folder, ad.ADID, ad.BackImagePath, ad.BackImageSignature, local,
                         FADWebService->CancelFlag()))
      item->ADBackgroundImage = LoadPicture(local);
    for (const TPublishedADItem& picture : ad.PublishedADItemList) {
      // A missing picture keeps its place: the pictures are by strip width.
      QImage image;
      if (list.EnsureImage(folder, ad.ADID, picture.ImagePath, picture.ImageSignature, local,
                           FADWebService->CancelFlag()))
        image = LoadPicture(local);
      // A null image is stored in its place, so picture i still lines up with width i.
      item->ADImageList.push_back(std::move(image));
    }
    items.push_back(std::move(item));
  }
  // The strip's list is replaced in one call, only after every picture has been loaded.
  inner->InnerMedia_AD.SetADList(std::move(items));
  list.MarkPushed(period);
  FADWebService->SetCurrentPeriod(period->StartDateTime, period->EndDateTime);
  return true;
}

void TADManagement::RefreshADData() {
  // The call's result is discarded; RunPass schedules the next refresh either way.
  FADWebService->GetADData(false);
}
