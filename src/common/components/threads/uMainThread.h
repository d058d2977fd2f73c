#pragma once

#include <functional>

// The only door from a worker thread to the GUI thread: a queued call on the
// application object. The caller never waits for the call to run, so a worker
// can never deadlock against a GUI thread that is waiting for it.
//
// What a queued function captures must stay valid until it runs: capture
// shared_ptr/weak_ptr or identities, never raw pointers to objects that the
// GUI thread may free in the meantime.
class TMainThread {
 public:
  TMainThread() = delete;

  // Queues aCall to run on the GUI thread's event loop. Returns false, and
  // leaves aCall untouched, when there is no application object.
  static bool Queue(std::function<void()>&& aCall);
  // True on the thread that runs the application object's event loop.
  static bool IsMainThread();
};
