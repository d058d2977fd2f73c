#pragma once

#include <QImage>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/av/uAvResult.h"
#include "platform/av/uRtmpSession.h"

// Pushes the show to a streaming server beside the recording: the same
// composed frames and captured sound, encoded again on a thread of its own.
// Whatever the server does (refuses, stalls, drops the connection), the
// caller is never held up: frames wait in a bounded queue that is emptied
// whole when it overflows, and a lost connection is tried again with a
// growing pause while the recording goes on.
class TRtmpPublisher {
 public:
  enum class TState { Idle, Connecting, Pushing, Reconnecting, Stopped };
  struct TStatus {
    TState State = TState::Idle;
    int Reconnects = 0;              // connections lost or refused so far
    std::int64_t DroppedFrames = 0;  // frames the stream alone did without
    std::int64_t SentFrames = 0;
    QString LastError;
  };
  struct TOptions {
    TRtmpSession::TFormat Format;
    std::size_t MaxQueuedFrames = 40;
    std::chrono::milliseconds FirstRetry{500};
    std::chrono::milliseconds MaxRetry{8000};
    std::chrono::milliseconds IoTimeout{5000};
  };

  TRtmpPublisher() = default;
  ~TRtmpPublisher();
  TRtmpPublisher(const TRtmpPublisher&) = delete;
  TRtmpPublisher& operator=(const TRtmpPublisher&) = delete;

  // Why the address cannot be pushed to; empty when it can. Only
  // rtmp:// and rtmps:// with a host, an application and a stream name of
  // plain characters.
  static QString UrlRefusal(const QString& Url);
  // The address as it may be shown: the stream name (the key) hidden.
  static QString Shown(const QString& Url);
  // "推流中", "重连中 (3)"... with the frames dropped, for the status bar.
  static QString StatusText(const TStatus& Status);

  // Starts the thread; the connection is made there.
  TAvResult Start(const QString& Url, const TOptions& Options);
  // Times are presentation times in 100 ns, as the recording's.
  void PushVideoFrame(const QImage& Frame, std::int64_t Time);
  void PushAudio(const std::int16_t* Samples, int Frames, std::int64_t Time);
  // Ends the stream and joins the thread.
  void Stop();
  TStatus Status() const;

 private:
  struct TItem {
    QImage Frame;  // null for sound
    std::vector<std::int16_t> Samples;
    std::int64_t Time = 0;
  };
  void run();
  bool connect(TRtmpSession& Session);
  void setState(TState State, const QString& Error = {});

  QString FUrl;
  TOptions FOptions;
  mutable std::mutex FLock;
  std::condition_variable FWake;
  std::condition_variable FDone;
  std::deque<TItem> FQueue;
  std::size_t FQueuedFrames = 0;
  bool FConnected = false;
  bool FForceKey = true;
  std::atomic<bool> FStop{false};
  // Ends the network waits at once: set when stopping takes too long.
  std::atomic<bool> FAbort{false};
  bool FFinished = false;  // the thread has left its loop
  TStatus FStatus;
  std::thread FThread;
};
