#include "uMainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <memory>
#include <mutex>

namespace {

// Qt's event queue hands the call over with locks that race detectors cannot
// see; this box makes the hand-over explicit, so everything the worker did
// before queuing is visibly ordered before the call runs.
struct TQueuedCall {
  std::mutex Lock;
  std::function<void()> Call;
};

}  // namespace

bool TMainThread::Queue(std::function<void()>&& aCall) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return false;
  auto box = std::make_shared<TQueuedCall>();
  {
    std::lock_guard guard(box->Lock);
    box->Call.swap(aCall);  // leaves the caller holding nothing
  }
  QMetaObject::invokeMethod(
      app,
      [box] {
        std::function<void()> call;
        {
          std::lock_guard guard(box->Lock);
          call = std::move(box->Call);
        }
        if (call) call();
      },
      Qt::QueuedConnection);
  return true;
}

bool TMainThread::IsMainThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}
