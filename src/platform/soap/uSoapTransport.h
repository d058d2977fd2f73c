#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <atomic>
#include <chrono>
#include <mutex>

// The HTTP side of the four services: blocking POSTs with time-outs, made
// from worker threads, all sharing one cookie jar (the service keeps the
// login in its session cookie, whichever service is called).
class TSoapTransport {
 public:
  struct TOptions {
    std::chrono::milliseconds ConnectTimeout{5000};
    std::chrono::milliseconds Timeout{30000};
    // Answers larger than this are refused rather than held in memory.
    qint64 MaxAnswerBytes = 16 << 20;
  };

  struct TReply {
    // The HTTP exchange completed (whatever its status).
    bool Done = false;
    long Status = 0;
    QByteArray Body;
    // Not Done: why, in the user's language.
    QString Error;
  };

  explicit TSoapTransport(TOptions aOptions);
  TSoapTransport();
  ~TSoapTransport();
  TSoapTransport(const TSoapTransport&) = delete;
  TSoapTransport& operator=(const TSoapTransport&) = delete;

  // Url: http:// or https:// only. Cancel, when given and set, ends the
  // call soon with "已取消".
  TReply Post(const QString& Url, const QByteArray& SoapAction, const QByteArray& Body,
              const std::atomic<bool>* Cancel = nullptr);

  const TOptions& Options() const { return FOptions; }

 private:
  static void lockShare(void* Handle, int Data, int Access, void* User);
  static void unlockShare(void* Handle, int Data, void* User);

  TOptions FOptions;
  void* FShare = nullptr;  // CURLSH
  std::array<std::mutex, 8> FShareLocks;
};
