/*
 * Keeps the advertising schedule. Execute synchronizes a millisecond offset to the service clock,
 * sets the first due times, and starts a TTimeThread whose work item calls RunPass each cycle.
 * RunPass reads under FTimesLock whether the clock check or the refresh is due, performs them
 * outside that lock, then pushes whichever period the list picks for the service's present. Stop
 * sets FStopped and takes the thread out under FThreadLock, so a later Execute starts none.
 */
#include "business/webservice/uADTimeManager.h"

#include "business/webservice/uADManagement.h"
#include "business/webservice/uADWebService.h"
#include "common/components/threads/uTimeThread.h"

namespace {

class TADTimeWork : public TTimeThreadWork {
 public:
  explicit TADTimeWork(TADTimeManager& aManager) : Manager(aManager) {}
  void Execute() override {
    // A paused or terminating thread skips the pass without calling the service.
    if (TimeThread->IsTerminated() || TimeThread->IsPaused()) return;
    Manager.RunPass();
  }

 private:
  TADTimeManager& Manager;
};

}  // namespace

TADTimeManager::TADTimeManager(TADManagement& aADManagement) : ADManagement(aADManagement) {}

TADTimeManager::~TADTimeManager() {
  Stop();
}

void TADTimeManager::Stop() {
  std::unique_ptr<TTimeThread> thread;
  {
    std::lock_guard lock(FThreadLock);
    FStopped = true;
    // Because the thread is moved out under the lock, a second Stop finds nothing to end.
    thread = std::move(TimeThread);
  }
  if (thread) thread->Terminate();
  // Joined here, outside the lock.
  thread.reset();
}

bool TADTimeManager::SynchronizeClock() {
  const QDateTime local = QDateTime::currentDateTimeUtc();
  const TServiceValue<QDateTime> service = ADManagement.ADWebService().GetWebserviceTime();
  // On failure the previous offset is kept, which is 0 until the first success.
  if (!service.Ok) return false;
  // The answer's own travel time is small beside the minutes the schedule
  // counts in; half of it is the best guess of when the service read its clock.
  const QDateTime after = QDateTime::currentDateTimeUtc();
  // Midpoint of the local times before and after the call: 1000 and 1400 ms give 1200, and a
  // service time of 1700 ms gives an offset of +500.
  const qint64 middle = (local.toMSecsSinceEpoch() + after.toMSecsSinceEpoch()) / 2;
  FMinusServerTime = service.Value.toMSecsSinceEpoch() - middle;
  return true;
}

QDateTime TADTimeManager::ServiceNow() const {
  // Local UTC is shifted by the atomic offset, so the thread and other callers read it without a
  // lock.
  return QDateTime::currentDateTimeUtc().addMSecs(FMinusServerTime);
}

QDateTime TADTimeManager::NextDownloadADTime() const {
  std::lock_guard lock(FTimesLock);
  return NextDownloadADTime_;
}

void TADTimeManager::Execute() {
  // Synchronized first, so the due times count from the service's present; if the sync fails, they
  // use the old offset.
  SynchronizeClock();
  {
    std::lock_guard lock(FTimesLock);
    const QDateTime now = ServiceNow();
    NextUpdateServerTime = now.addSecs(UpdateServerTimePeriod * 60);
    // The minutes are widened before multiplying: 30 minutes gives 1800 s.
    NextDownloadADTime_ = now.addSecs(qint64(DownloadADPeriod) * 60);
  }
  std::lock_guard lock(FThreadLock);
  // When stopped, or when a thread already runs, the due times are still reset but no second
  // thread starts.
  if (FStopped || TimeThread) return;
  TimeThread = std::make_unique<TTimeThread>(this, csCycle);
  TimeThread->SetThread(std::make_unique<TADTimeWork>(*this));
  TimeThread->StartThread();
}

void TADTimeManager::RunPass() {
  bool syncClock = false;
  bool refresh = false;
  {
    std::lock_guard lock(FTimesLock);
    const QDateTime now = ServiceNow();
    // An invalid due time, meaning Execute never set it, counts as not due.
    syncClock = NextUpdateServerTime.isValid() && now >= NextUpdateServerTime;
    refresh = NextDownloadADTime_.isValid() && now >= NextDownloadADTime_;
  }
  // The repeat-login check has a watch of its own; here only the clock.
  if (syncClock) {
    SynchronizeClock();
    std::lock_guard lock(FTimesLock);
    NextUpdateServerTime = ServiceNow().addSecs(UpdateServerTimePeriod * 60);
  }
  if (refresh) {
    ADManagement.RefreshADData();
    std::lock_guard lock(FTimesLock);
    // The next refresh reads DownloadADPeriod afresh, so a period changed by UpdateADParameter
    // takes effect from here.
    NextDownloadADTime_ = ServiceNow().addSecs(qint64(DownloadADPeriod) * 60);
  }
  const int index = ADManagement.ADWebService().ADList().CurrentPeriodToPush(ServiceNow());
  // This runs on every pass; a negative index means no period is to go on air now.
  if (index >= 0) ADManagement.PushAD(index);
}
