#include "platform/audio/uPulseConnection.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>

TPulseConnection::TPulseConnection() {
  FLoop = pa_mainloop_new();
  if (FLoop) FContext = pa_context_new(pa_mainloop_get_api(FLoop), "Cadmyra");
}

TPulseConnection::~TPulseConnection() {
  if (FContext) {
    pa_context_disconnect(FContext);
    pa_context_unref(FContext);
  }
  if (FLoop) pa_mainloop_free(FLoop);
}

TAvResult TPulseConnection::Connect(std::chrono::milliseconds timeout) {
  if (!FContext) return TAvResult::Failure(QStringLiteral("无法初始化 PulseAudio"));
  if (pa_context_connect(FContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
    return TAvResult::Failure(QStringLiteral("无法连接声音服务 PulseAudio: %1")
                                  .arg(QString::fromUtf8(pa_strerror(pa_context_errno(FContext)))));
  const bool settled = RunUntil(
      [this] {
        const pa_context_state_t s = pa_context_get_state(FContext);
        return s == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(s);
      },
      timeout);
  if (!settled || !IsReady())
    return TAvResult::Failure(QStringLiteral("无法连接声音服务 PulseAudio: %1")
                                  .arg(QString::fromUtf8(pa_strerror(pa_context_errno(FContext)))));
  return TAvResult::Success();
}

bool TPulseConnection::IsReady() const {
  return FContext && pa_context_get_state(FContext) == PA_CONTEXT_READY;
}

void TPulseConnection::Iterate(std::chrono::milliseconds timeout) {
  if (pa_mainloop_prepare(FLoop, static_cast<int>(timeout.count() * 1000)) < 0) return;
  if (pa_mainloop_poll(FLoop) < 0) return;
  pa_mainloop_dispatch(FLoop);
}

bool TPulseConnection::RunUntil(const std::function<bool()>& done,
                                std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    if (FContext && !PA_CONTEXT_IS_GOOD(pa_context_get_state(FContext))) return done();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    Iterate(std::min(left, std::chrono::milliseconds(50)));
  }
  return true;
}

bool TPulseConnection::Finish(pa_operation* operation, std::chrono::milliseconds timeout) {
  if (!operation) return false;
  const bool done = RunUntil(
      [operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; }, timeout);
  const bool ok = done && pa_operation_get_state(operation) == PA_OPERATION_DONE;
  if (!done) pa_operation_cancel(operation);
  pa_operation_unref(operation);
  return ok;
}
