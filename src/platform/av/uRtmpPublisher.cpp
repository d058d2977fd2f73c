#include "platform/av/uRtmpPublisher.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <utility>

namespace {
constexpr std::chrono::milliseconds kStopGrace{3000};
}  // namespace

TRtmpPublisher::~TRtmpPublisher() { Stop(); }

QString TRtmpPublisher::UrlRefusal(const QString& Url) {
  const QString bad = QStringLiteral("推流地址应为 rtmp://服务器[:端口]/应用/串流密钥");
  // Plain characters only: the address goes to the network library as it
  // is, and a key is no place for spaces, quotes or control characters.
  static const QRegularExpression shape(
      QStringLiteral(R"(^rtmps?://[A-Za-z0-9.\-]+(:\d{1,5})?/[A-Za-z0-9._\-]+/[A-Za-z0-9._\-=?&]+\z)"));
  if (!shape.match(Url).hasMatch()) return bad;
  const QUrl url(Url);
  if (!url.isValid() || url.host().isEmpty() || url.port(1935) <= 0 || url.port(1935) > 65535)
    return bad;
  return {};
}

QString TRtmpPublisher::Shown(const QString& Url) {
  const qsizetype last = Url.lastIndexOf(QLatin1Char('/'));
  if (last < 0 || UrlRefusal(Url).size()) return QStringLiteral("(推流地址)");
  return Url.left(last + 1) + QStringLiteral("****");
}

QString TRtmpPublisher::StatusText(const TStatus& S) {
  QString text;
  switch (S.State) {
    case TState::Idle:
    case TState::Stopped:
      text = QStringLiteral("推流已停止");
      break;
    case TState::Connecting:
      text = QStringLiteral("正在连接推流服务器");
      break;
    case TState::Pushing:
      text = QStringLiteral("推流中");
      break;
    case TState::Reconnecting:
      text = QStringLiteral("重连中 (%1)").arg(S.Reconnects);
      break;
  }
  if (S.DroppedFrames > 0) text += QStringLiteral(", 丢帧 %1").arg(S.DroppedFrames);
  return text;
}

TAvResult TRtmpPublisher::Start(const QString& Url, const TOptions& Options) {
  if (FThread.joinable()) return TAvResult::Failure(QStringLiteral("正在推流"));
  if (const QString why = UrlRefusal(Url); !why.isEmpty()) return TAvResult::Failure(why);
  if (Options.Format.Width < 16 || Options.Format.Height < 16)
    return TAvResult::Failure(QStringLiteral("视频尺寸不能推流"));
  FUrl = Url;
  FOptions = Options;
  FStop = false;
  FAbort = false;
  FFinished = false;
  {
    std::lock_guard lock(FLock);
    FQueue.clear();
    FQueuedFrames = 0;
    FConnected = false;
    FForceKey = true;
    FStatus = TStatus{};
    FStatus.State = TState::Connecting;
  }
  FThread = std::thread([this] { run(); });
  return TAvResult::Success();
}

void TRtmpPublisher::PushVideoFrame(const QImage& Frame, std::int64_t Time) {
  if (Frame.isNull()) return;
  {
    std::lock_guard lock(FLock);
    if (!FThread.joinable() || FStop) return;
    if (!FConnected) {
      ++FStatus.DroppedFrames;
      return;
    }
    if (FQueuedFrames >= FOptions.MaxQueuedFrames) {
      // The server does not keep up: what waits is dropped whole (pictures
      // and sound alike) and the next picture starts afresh as a key frame,
      // rather than letting the queue grow with a stalled server.
      FStatus.DroppedFrames += std::int64_t(FQueuedFrames);
      FQueue.clear();
      FQueuedFrames = 0;
      FForceKey = true;
    }
    FQueue.push_back({Frame, {}, Time});
    ++FQueuedFrames;
  }
  FWake.notify_one();
}

void TRtmpPublisher::PushAudio(const std::int16_t* Samples, int Frames, std::int64_t Time) {
  if (Frames <= 0) return;
  {
    std::lock_guard lock(FLock);
    if (!FThread.joinable() || FStop || !FConnected) return;
    const std::size_t count = std::size_t(Frames) * std::size_t(FOptions.Format.Channels);
    FQueue.push_back({QImage(), std::vector<std::int16_t>(Samples, Samples + count), Time});
  }
  FWake.notify_one();
}

void TRtmpPublisher::Stop() {
  if (!FThread.joinable()) return;
  {
    // Under the lock, so that the thread cannot miss it between looking
    // and waiting.
    std::unique_lock lock(FLock);
    FStop = true;
    FWake.notify_all();
    // What is queued goes out while the server takes it; a server that
    // does not is cut off.
    if (!FDone.wait_for(lock, kStopGrace, [this] { return FFinished; })) FAbort = true;
  }
  FThread.join();
  setState(TState::Stopped);
}

TRtmpPublisher::TStatus TRtmpPublisher::Status() const {
  std::lock_guard lock(FLock);
  return FStatus;
}

void TRtmpPublisher::setState(TState State, const QString& Error) {
  std::lock_guard lock(FLock);
  FStatus.State = State;
  if (!Error.isEmpty()) FStatus.LastError = Error;
}

bool TRtmpPublisher::connect(TRtmpSession& Session) {
  const TAvResult opened = Session.Open(FUrl, FOptions.Format, &FAbort, FOptions.IoTimeout);
  std::lock_guard lock(FLock);
  if (!opened) {
    FStatus.LastError = opened.Message();
    return false;
  }
  // Frames from before the connection are of no use to a live viewer.
  FQueue.clear();
  FQueuedFrames = 0;
  FForceKey = true;
  FConnected = true;
  FStatus.State = TState::Pushing;
  return true;
}

void TRtmpPublisher::run() {
  std::chrono::milliseconds retry = FOptions.FirstRetry;
  while (!FStop) {
    TRtmpSession session;
    if (!connect(session)) {
      {
        std::unique_lock lock(FLock);
        ++FStatus.Reconnects;
        FStatus.State = TState::Reconnecting;
        FWake.wait_for(lock, retry, [this] { return FStop.load(); });
      }
      retry = std::min(retry * 2, FOptions.MaxRetry);
      continue;
    }
    retry = FOptions.FirstRetry;
    // The stream's own clock: milliseconds since its first item.
    std::int64_t origin = -1;
    for (;;) {
      TItem item;
      bool forceKey = false;
      {
        std::unique_lock lock(FLock);
        FWake.wait(lock, [this] { return FStop.load() || !FQueue.empty(); });
        if (FQueue.empty()) break;  // stopping, and all is sent
        item = std::move(FQueue.front());
        FQueue.pop_front();
        if (!item.Frame.isNull()) {
          --FQueuedFrames;
          forceKey = std::exchange(FForceKey, false);
        }
      }
      if (origin < 0) origin = item.Time;
      const std::int64_t ms = std::max<std::int64_t>(0, (item.Time - origin) / 10000);
      const TAvResult written =
          item.Frame.isNull()
              ? session.WriteAudio(item.Samples.data(),
                                   int(item.Samples.size() / std::size_t(FOptions.Format.Channels)), ms)
              : session.WriteVideo(item.Frame, ms, forceKey);
      if (!written) {
        std::lock_guard lock(FLock);
        FConnected = false;
        FStatus.LastError = written.Message();
        if (!FStop) {
          ++FStatus.Reconnects;
          FStatus.State = TState::Reconnecting;
        }
        break;
      }
      if (!item.Frame.isNull()) {
        std::lock_guard lock(FLock);
        ++FStatus.SentFrames;
      }
      if (FStop) {
        // Stopping: what is queued still goes out, the connection allowing.
        std::lock_guard lock(FLock);
        if (FQueue.empty()) break;
      }
    }
    {
      std::lock_guard lock(FLock);
      FConnected = false;
    }
    session.Close();
  }
  std::lock_guard lock(FLock);
  FFinished = true;
  FDone.notify_all();
}
