#pragma once

#include <QString>
#include <chrono>
#include <functional>

#include "platform/av/uAvResult.h"

struct pa_mainloop;
struct pa_context;
struct pa_operation;

// One connection to the PulseAudio server with its own (non-threaded) main
// loop, driven by whoever owns it, so that every wait has a time limit.
// A server is never started on our behalf: no server means an error.
class TPulseConnection {
 public:
  TPulseConnection();
  ~TPulseConnection();
  TPulseConnection(const TPulseConnection&) = delete;
  TPulseConnection& operator=(const TPulseConnection&) = delete;

  TAvResult Connect(std::chrono::milliseconds timeout);
  bool IsReady() const;
  pa_context* Context() const { return FContext; }
  pa_mainloop* Loop() const { return FLoop; }

  // Runs the loop until done() holds; false on time-out or when the
  // connection is lost.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  // Runs the loop until the operation has finished; takes the operation.
  bool Finish(pa_operation* operation, std::chrono::milliseconds timeout);
  // One pass of the loop, waiting at most timeout for something to happen.
  void Iterate(std::chrono::milliseconds timeout);

  // The context's last error, said in the user's language.
  QString LastError() const;
  // A PulseAudio error code in the user's language; the server's own
  // (English) text for codes a user rarely meets.
  static QString ErrorText(int Code);

 private:
  pa_mainloop* FLoop = nullptr;
  pa_context* FContext = nullptr;
};
