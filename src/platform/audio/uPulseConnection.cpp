/*
 * Wraps one PulseAudio context on a private, non-threaded main loop that callers drive themselves.
 * Connect and Finish both wait through RunUntil, which runs the loop in slices of at most 50 ms.
 * Between slices it checks the deadline and whether the context has failed. Error codes become
 * user-facing text through ErrorText.
 */
#include "platform/audio/uPulseConnection.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>

TPulseConnection::TPulseConnection() {
  // The context is created only if the loop was, so a null FContext makes Connect fail.
  FLoop = pa_mainloop_new();
  if (FLoop) FContext = pa_context_new(pa_mainloop_get_api(FLoop), "Cadmyra");
}

TPulseConnection::~TPulseConnection() {
  if (FContext) {
    // Disconnect before the last unref. The loop is freed last because the context was built on
    // its API.
    pa_context_disconnect(FContext);
    pa_context_unref(FContext);
  }
  if (FLoop) pa_mainloop_free(FLoop);
}

TAvResult TPulseConnection::Connect(std::chrono::milliseconds timeout) {
  if (!FContext) return TAvResult::Failure(QStringLiteral("无法初始化 PulseAudio"));
  // NOAUTOSPAWN stops the library from launching a server when none is running.
  if (pa_context_connect(FContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
    return TAvResult::Failure(QStringLiteral("无法连接声音服务 PulseAudio: %1")
                                  .arg(LastError()));
  const bool settled = RunUntil(
      [this] {
        const pa_context_state_t s = pa_context_get_state(FContext);
        // Stops waiting on a ready context or on any failed or terminated state. IsReady then
        // tells the two apart.
        return s == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(s);
      },
      timeout);
  if (!settled || !IsReady())
    return TAvResult::Failure(QStringLiteral("无法连接声音服务 PulseAudio: %1")
                                  .arg(LastError()));
  return TAvResult::Success();
}

QString TPulseConnection::LastError() const {
  // Without a context there is no error number to read, so the text for PA_ERR_UNKNOWN is used.
  return ErrorText(FContext ? pa_context_errno(FContext) : PA_ERR_UNKNOWN);
}

QString TPulseConnection::ErrorText(int Code) {
  static const struct {
    int Code;
    const char* Text;
  } kTexts[] = {
      {PA_ERR_ACCESS, "没有访问权限"},
      {PA_ERR_INVALID, "参数无效"},
      {PA_ERR_EXIST, "已经存在"},
      {PA_ERR_NOENTITY, "找不到这个设备"},
      {PA_ERR_CONNECTIONREFUSED, "连接被拒绝, 声音服务没有运行"},
      {PA_ERR_PROTOCOL, "协议错误"},
      {PA_ERR_TIMEOUT, "超时"},
      {PA_ERR_AUTHKEY, "没有授权密钥"},
      {PA_ERR_INTERNAL, "声音服务内部错误"},
      {PA_ERR_CONNECTIONTERMINATED, "连接已中断"},
      {PA_ERR_KILLED, "实体已被终止"},
      {PA_ERR_INVALIDSERVER, "声音服务地址无效"},
      {PA_ERR_BADSTATE, "状态不对"},
      {PA_ERR_NODATA, "没有数据"},
      {PA_ERR_VERSION, "协议版本不兼容"},
      {PA_ERR_TOOLARGE, "数据太大"},
      {PA_ERR_NOTSUPPORTED, "不支持此操作"},
      {PA_ERR_IO, "输入输出错误"},
      {PA_ERR_BUSY, "设备正忙"},
  };
  // A code not in the table falls through to the library's own message.
  for (const auto& t : kTexts)
    if (t.Code == Code) return QString::fromUtf8(t.Text);
  return QString::fromUtf8(pa_strerror(Code));
}

bool TPulseConnection::IsReady() const {
  return FContext && pa_context_get_state(FContext) == PA_CONTEXT_READY;
}

void TPulseConnection::Iterate(std::chrono::milliseconds timeout) {
  // pa_mainloop_prepare takes microseconds, hence the factor of 1000. If preparing or polling
  // fails, nothing is dispatched on this pass.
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
    // Once the connection has failed no more events can come, so the condition is checked one last
    // time instead of waiting out the deadline.
    if (FContext && !PA_CONTEXT_IS_GOOD(pa_context_get_state(FContext))) return done();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    // Slices of 50 ms or less let the deadline and the context state be rechecked even when no
    // event arrives.
    Iterate(std::min(left, std::chrono::milliseconds(50)));
  }
  return true;
}

bool TPulseConnection::Finish(pa_operation* operation, std::chrono::milliseconds timeout) {
  // A null operation means the request could not even be sent.
  if (!operation) return false;
  const bool done = RunUntil(
      [operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; }, timeout);
  // Only PA_OPERATION_DONE counts as success; a cancelled operation does not.
  const bool ok = done && pa_operation_get_state(operation) == PA_OPERATION_DONE;
  // Cancel only a request still running at the deadline. The reference is dropped in every case,
  // since Finish owns the operation.
  if (!done) pa_operation_cancel(operation);
  pa_operation_unref(operation);
  return ok;
}
