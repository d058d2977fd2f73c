#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>

// One HTTP GET into memory over libcurl, for files whose address comes from
// elsewhere (the service's advertising images): http and https only, also
// after a redirect; a bounded number of redirects; a size cap; time-outs.
// Blocking: call it from a worker thread.
class THttpDownload {
 public:
  struct TOptions {
    std::chrono::milliseconds ConnectTimeout{5000};
    std::chrono::milliseconds Timeout{30000};
    long MaxRedirects = 5;
    qint64 MaxBytes = 8 << 20;
  };
  struct TResult {
    bool Ok = false;
    QByteArray Data;
    // Not Ok: why (for the log of whoever asked).
    QString Error;
  };

  // Anything but a 2xx answer is a failure. Cancel, when set, ends the
  // transfer soon.
  static TResult Get(const QString& Url, const TOptions& Options,
                     const std::atomic<bool>* Cancel = nullptr);
  static TResult Get(const QString& Url) { return Get(Url, TOptions{}); }
  // Whether the address is one Get accepts at all.
  static bool IsAllowedUrl(const QString& Url);
};
