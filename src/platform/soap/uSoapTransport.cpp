/*
 * Runs each SOAP POST as a blocking libcurl easy transfer on the calling thread. A curl share
 * object, made once per transport, carries cookies and DNS results from call to call and is locked
 * through a fixed array of mutexes. The write and progress callbacks reach a per-call TCallState
 * to cap the answer size and to notice cancellation.
 */
#include "platform/soap/uSoapTransport.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

void initialiseCurl() {
  static std::once_flag once;
  // curl_global_init is not thread-safe, so it runs once for the process, before the first share
  // or easy handle is made.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TCallState {
  QByteArray* Body;
  qint64 Limit;
  bool TooLarge = false;
  const std::atomic<bool>* Cancel;
};

size_t takeBody(char* Data, size_t Size, size_t Count, void* User) {
  auto* state = static_cast<TCallState*>(User);
  const size_t bytes = Size * Count;
  // Example: with the 16 MiB default (16777216 bytes), 16000000 bytes already held plus a
  // 1000000-byte chunk exceed the limit.
  if (state->Body->size() + static_cast<qint64>(bytes) > state->Limit) {
    // The flag is set here because the write error that follows does not say why the transfer
    // stopped.
    state->TooLarge = true;
    return 0;  // ends the transfer
  }
  state->Body->append(Data, static_cast<qsizetype>(bytes));
  return bytes;
}

int progress(void* User, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* state = static_cast<TCallState*>(User);
  // A non-zero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK, which errorText shows as
  // cancelled.
  return state->Cancel && state->Cancel->load() ? 1 : 0;
}

QString errorText(CURLcode Code) {
  switch (Code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return QStringLiteral("找不到服务器");
    case CURLE_COULDNT_CONNECT:
      return QStringLiteral("无法连接服务器");
    case CURLE_OPERATION_TIMEDOUT:
      return QStringLiteral("连接服务器超时");
    case CURLE_ABORTED_BY_CALLBACK:
      return QStringLiteral("已取消");
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
      return QStringLiteral("与服务器的连接中断");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
      return QStringLiteral("无法建立安全连接");
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return QStringLiteral("服务地址无效");
    default:
      return QStringLiteral("网络错误 (%1)").arg(QString::fromUtf8(curl_easy_strerror(Code)));
  }
}

struct TEasyDeleter {
  void operator()(CURL* Handle) const { curl_easy_cleanup(Handle); }
};
struct TListDeleter {
  void operator()(curl_slist* List) const { curl_slist_free_all(List); }
};

}  // namespace

TSoapTransport::TSoapTransport(TOptions aOptions) : FOptions(aOptions) {
  initialiseCurl();
  CURLSH* share = curl_share_init();
  if (share) {
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(share, CURLSHOPT_USERDATA, this);
    curl_share_setopt(share, CURLSHOPT_LOCKFUNC, &TSoapTransport::lockShare);
    curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, &TSoapTransport::unlockShare);
  }
  // When no share could be made, FShare stays null and each call keeps its own cookies.
  FShare = share;
}

TSoapTransport::TSoapTransport() : TSoapTransport(TOptions{}) {}

TSoapTransport::~TSoapTransport() {
  if (FShare) curl_share_cleanup(static_cast<CURLSH*>(FShare));
}

void TSoapTransport::lockShare(void*, int Data, int, void* User) {
  auto* self = static_cast<TSoapTransport*>(User);
  // Each kind of shared data maps to one of eight mutexes by its number modulo 8. The access kind
  // is ignored, so shared reads also exclude each other.
  self->FShareLocks[static_cast<std::size_t>(Data) % self->FShareLocks.size()].lock();
}

void TSoapTransport::unlockShare(void*, int Data, void* User) {
  auto* self = static_cast<TSoapTransport*>(User);
  self->FShareLocks[static_cast<std::size_t>(Data) % self->FShareLocks.size()].unlock();
}

TSoapTransport::TReply TSoapTransport::Post(const QString& Url, const QByteArray& SoapAction,
                                            const QByteArray& Body,
                                            const std::atomic<bool>* Cancel) {
  TReply reply;
  // Any other scheme is refused before a handle is made.
  if (!Url.startsWith(QLatin1String("http://")) && !Url.startsWith(QLatin1String("https://"))) {
    reply.Error = QStringLiteral("服务地址无效");
    return reply;
  }
  std::unique_ptr<CURL, TEasyDeleter> curl(curl_easy_init());
  if (!curl) {
    reply.Error = QStringLiteral("网络错误");
    return reply;
  }
  std::unique_ptr<curl_slist, TListDeleter> headers;
  auto addHeader = [&headers](const QByteArray& Line) {
    // The list stays owned by the unique_ptr across appends and is freed when Post returns, after
    // curl_easy_perform is done with it.
    headers.reset(curl_slist_append(headers.release(), Line.constData()));
  };
  addHeader("Content-Type: text/xml; charset=utf-8");
  addHeader("SOAPAction: " + SoapAction);
  // No "100-continue" round trip before each call.
  addHeader("Expect:");

  // Body points into reply, so the received bytes land directly in the result.
  TCallState state{&reply.Body, FOptions.MaxAnswerBytes, false, Cancel};
  const QByteArray url = Url.toUtf8();
  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, url.constData());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Redirects are not followed, so a 3xx reaches Call as a status outside 2xx.
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals, which do not mix with calls made on several threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_POST, 1L);
  // libcurl does not copy POSTFIELDS. Body stays valid because perform returns before Post does.
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, Body.constData());
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Body.size()));
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(FOptions.ConnectTimeout.count()));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(FOptions.Timeout.count()));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &takeBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &state);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &progress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &state);
  // Without this setting the progress callback is never called and Cancel has no effect.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  // The cookie engine on, shared by every call of this transport.
  curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");
  if (FShare) curl_easy_setopt(h, CURLOPT_SHARE, static_cast<CURLSH*>(FShare));

  const CURLcode code = curl_easy_perform(h);
  // This is checked before code because the cut-off transfer fails with a write error, which would
  // otherwise read as a generic network error.
  if (state.TooLarge) {
    reply.Body.clear();
    reply.Error = QStringLiteral("服务器的回答太大");
    return reply;
  }
  if (code != CURLE_OK) {
    reply.Body.clear();
    reply.Error = errorText(code);
    return reply;
  }
  // The status is read only after a completed exchange, and an HTTP error status still counts as
  // Done.
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply.Status);
  reply.Done = true;
  return reply;
}
