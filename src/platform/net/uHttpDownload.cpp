/*
 * Runs one blocking libcurl transfer that gathers the body in memory. Get screens the address,
 * initialises libcurl once and points two callbacks at one TState on its stack. take appends each
 * block until the cap would be passed, and progress stops on an announced size above the cap or on
 * Cancel. Every failure leaves Data empty.
 */
#include "platform/net/uHttpDownload.h"

#include <curl/curl.h>

#include <QUrl>
#include <memory>
#include <mutex>

namespace {

struct TState {
  QByteArray* Data;
  qint64 Limit;
  bool TooLarge = false;
  const std::atomic<bool>* Cancel;
};

size_t take(char* Data, size_t Size, size_t Count, void* User) {
  auto* state = static_cast<TState*>(User);
  const size_t bytes = Size * Count;
  // Returning fewer bytes than were handed makes libcurl abort with a write error; TooLarge lets
  // Get report the size instead. A total of exactly Limit is still taken.
  if (state->Data->size() + static_cast<qint64>(bytes) > state->Limit) {
    state->TooLarge = true;
    return 0;
  }
  state->Data->append(Data, static_cast<qsizetype>(bytes));
  return bytes;
}

int progress(void* User, curl_off_t Total, curl_off_t, curl_off_t, curl_off_t) {
  auto* state = static_cast<TState*>(User);
  // A length announced above the cap ends the transfer before the body.
  if (Total > state->Limit) {
    state->TooLarge = true;
    return 1;
  }
  // A non-zero return aborts the transfer, which is how Cancel ends it.
  return state->Cancel && state->Cancel->load() ? 1 : 0;
}

struct TEasyDeleter {
  void operator()(CURL* Handle) const { curl_easy_cleanup(Handle); }
};

}  // namespace

bool THttpDownload::IsAllowedUrl(const QString& Url) {
  // Tolerant: a path in the service's own language (Chinese file names) is
  // percent-encoded on the way out, not refused.
  const QUrl url(Url, QUrl::TolerantMode);
  return url.isValid() && !url.host().isEmpty() &&
         (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

THttpDownload::TResult THttpDownload::Get(const QString& Url, const TOptions& Options,
                                          const std::atomic<bool>* Cancel) {
  TResult result;
  if (!IsAllowedUrl(Url)) {
    result.Error = QStringLiteral("not an http or https address");
    return result;
  }
  static std::once_flag once;
  // Concurrent first calls from several worker threads run the global init once.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  std::unique_ptr<CURL, TEasyDeleter> curl(curl_easy_init());
  if (!curl) {
    result.Error = QStringLiteral("no transfer handle");
    return result;
  }
  TState state{&result.Data, Options.MaxBytes, false, Cancel};
  const QByteArray url = QUrl(Url).toEncoded();
  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, url.constData());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, Options.MaxRedirects);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(Options.ConnectTimeout.count()));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(Options.Timeout.count()));
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(Options.MaxBytes));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &take);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &state);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &progress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &state);
  // Without this, progress is never called, so neither Cancel nor the announced size is checked.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  const CURLcode code = curl_easy_perform(h);
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // Tested first, since a stop from take or progress surfaces as a write or callback error code.
  if (state.TooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.Data.clear();
    result.Error = QStringLiteral("larger than %1 bytes").arg(Options.MaxBytes);
    return result;
  }
  if (code != CURLE_OK) {
    result.Data.clear();
    result.Error = QString::fromUtf8(curl_easy_strerror(code));
    return result;
  }
  // Redirects were followed, so this is the final answer: a 404 with a page still ends as "HTTP
  // 404".
  if (status < 200 || status >= 300) {
    result.Data.clear();
    result.Error = QStringLiteral("HTTP %1").arg(status);
    return result;
  }
  result.Ok = true;
  return result;
}
