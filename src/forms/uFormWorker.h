#pragma once

#include <QPointer>
#include <functional>
#include <thread>

class QObject;

// One background job at a time for a window: the work runs on a thread of
// its own, never on the window's, and what follows it runs back on the
// window's thread, only while the window still exists. The owner's
// destruction waits for the job, so the work never outlives what it uses.
class TFormWorker {
 public:
  explicit TFormWorker(QObject* aWindow) : FWindow(aWindow) {}
  ~TFormWorker() { Join(); }
  TFormWorker(const TFormWorker&) = delete;
  TFormWorker& operator=(const TFormWorker&) = delete;

  // Waits for the job before, if any.
  void Run(std::function<void()> Work, std::function<void()> Done);
  bool Busy() const { return FBusy; }
  void Join();

 private:
  QPointer<QObject> FWindow;
  std::thread FThread;
  bool FBusy = false;  // the window's thread only
};
