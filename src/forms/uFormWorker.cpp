#include "forms/uFormWorker.h"

#include <QMetaObject>

void TFormWorker::Run(std::function<void()> Work, std::function<void()> Done) {
  Join();
  FBusy = true;
  QPointer<QObject> window = FWindow;
  bool* busy = &FBusy;
  FThread = std::thread([window, busy, Work = std::move(Work), Done = std::move(Done)] {
    Work();
    // Dropped by Qt when the window is gone by then; the window outlives
    // this thread (Join in the destructor), so it is safe to name here.
    if (window)
      QMetaObject::invokeMethod(
          window.data(),
          [busy, Done] {
            *busy = false;
            if (Done) Done();
          },
          Qt::QueuedConnection);
  });
}

void TFormWorker::Join() {
  if (FThread.joinable()) FThread.join();
}
