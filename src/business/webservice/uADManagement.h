#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "business/webservice/uADTimeManager.h"
#include "business/webservice/uADWebService.h"

class TInnerMedia;
class TSoapTransport;
class TSystemParameter;
class TVWebservice;
class TWebService;

// The advertising side of the service clients: fetching the account's
// advertising after the login, applying its parameters to the settings and
// the strip, putting periods on air, and the schedule that keeps doing so.
//
// An advertising outage never holds up the program: the fetch after the
// login runs on a thread of its own, every failure leaves the strip empty.
class TADManagement {
 public:
  // ImageFolderPath_Local: the image cache; DeleteCacheAtEnd: it goes with
  // this object.
  TADManagement(TSoapTransport& aTransport, TVWebservice& aUser, TWebService& aWebService,
                const QString& ImageFolderPath_Local, bool DeleteCacheAtEnd);
  ~TADManagement();
  TADManagement(const TADManagement&) = delete;
  TADManagement& operator=(const TADManagement&) = delete;

  void SetBaseUrl(const QString& BaseUrl) { FADWebService->SetBaseUrl(BaseUrl); }
  // Ends calls, downloads, the fetch and the schedule soon (the program closes).
  void CancelCalls();

  // The three calls after a login, in order, the first period's images
  // downloaded at once; true when all three were answered.
  bool FetchNow();
  // FetchNow on a thread of its own (the login does not wait for it).
  void StartFetch();
  // Waits for the fetch StartFetch began; false when it has not ended in
  // time (or none was started). Ends early when the calls are cancelled.
  bool WaitFetched(std::chrono::milliseconds Timeout);

  // The strip the periods go on air in (shared with its owner).
  void SetInnerMedia(std::shared_ptr<TInnerMedia> aInnerMedia);
  // The kept answers into the settings (IsNeedShowAD, IsNeedShowLogo) and
  // the strip (height, widths, period); no service call.
  void UpdateADParameter(TSystemParameter& Settings);
  // Puts period Index on air when it is downloaded and not on air yet;
  // images that are missing or damaged are fetched again first. Not on the
  // window's thread.
  bool PushAD(int Index);
  bool PushFirstAD() { return PushAD(0); }
  // The periodic refresh: a new schedule, every failure ignored; the
  // download thread fetches its images.
  void RefreshADData();

  TADWebService& ADWebService() { return *FADWebService; }
  TADTimeManager& ADTimeManager() { return *FADTimeManager; }
  TWebService& WebService;

 private:
  std::unique_ptr<TADWebService> FADWebService;
  std::unique_ptr<TADTimeManager> FADTimeManager;
  std::mutex FInnerMediaLock;
  std::shared_ptr<TInnerMedia> FInnerMedia;
  std::mutex FPushLock;  // one period goes on air at a time
  std::mutex FFetchLock;
  std::condition_variable FFetchDone;
  bool FFetching = false;
  std::thread FFetchThread;
};
