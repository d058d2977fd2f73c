#include "platform/net/uLiveHttpServer.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/net/uMmshChunk.h"
#include "platform/net/uMmshRequest.h"

namespace {

using TClock = std::chrono::steady_clock;

// A key frame normally comes every few seconds; this only guards against a
// stream that never brings one.
constexpr std::size_t kMaxBacklogBytes = 64u << 20;
constexpr int kIdlePollMs = 500;
// Connections the system holds for this server before it accepts them: a
// burst of viewers arriving together must not be refused by the system.
constexpr int kListenBacklog = 1024;
constexpr auto kAcceptPause = std::chrono::milliseconds(100);

}  // namespace

struct TLiveHttpServer::TConnection {
  // Closing: answered and shut for writing; what the peer still sends is
  // read and dropped until it closes, so that the answer is not lost to a
  // reset.
  enum class TState { Reading, Responding, Streaming, Closing };

  TSocketFd Fd;
  QString Address;
  in_addr_t Peer = 0;
  TState State = TState::Reading;
  std::string Request;
  TClock::time_point Accepted;
  TClock::time_point Deadline;
  // Bytes handed to the socket, bytes the viewer has taken of them, and
  // when it last took some.
  std::int64_t SentBytes = 0;
  std::int64_t AckedBytes = 0;
  TClock::time_point LastProgress;
  std::deque<TChunk> Queue;
  std::size_t Offset = 0;  // bytes of Queue.front() already sent
  std::size_t QueuedBytes = 0;
  std::size_t LimitBytes = 0;
  // A viewer who joined took the backlog up to here; what was published
  // before and still waits in FIncoming is already in its queue.
  std::uint64_t NextSequence = 0;
  bool EndQueued = false;
  bool Closed = false;
};

TLiveHttpServer::TLiveHttpServer() : FWake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

TLiveHttpServer::~TLiveHttpServer() {
  Stop();
}

TAvResult TLiveHttpServer::Start(int port, const TOptions& options) {
  if (FThread.joinable()) return TAvResult::Failure(QStringLiteral("直播服务已经在运行"));
  FOptions = options;
  {
    std::lock_guard lock(FMutex);
    FStop = FEnded = false;
    FHeaderChunk.reset();
    FBacklog.clear();
    FBacklogBytes = 0;
    FIncoming.clear();
    FSequence = 0;
  }
  TSocketFd listen(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!listen.Valid()) return TAvResult::Failure(QStringLiteral("无法建立直播服务的网络连接"));
  const int yes = 1;
  ::setsockopt(listen.Get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::bind(listen.Get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(listen.Get(), kListenBacklog) != 0) {
    const int error = errno;
    return TAvResult::Failure(QStringLiteral("直播端口 %1 已被占用或不可用 (%2)")
                                  .arg(port)
                                  .arg(QString::fromLocal8Bit(std::strerror(error))));
  }
  socklen_t length = sizeof(address);
  ::getsockname(listen.Get(), reinterpret_cast<sockaddr*>(&address), &length);
  FPort = ntohs(address.sin_port);
  if (!FWake.Valid()) return TAvResult::Failure(QStringLiteral("无法建立直播服务"));
  FListen = std::move(listen);
  FThread = std::thread([this] { Run(); });
  return TAvResult::Success();
}

void TLiveHttpServer::Stop() {
  if (!FThread.joinable()) return;
  {
    std::lock_guard lock(FMutex);
    FStop = true;
  }
  Wake();
  FThread.join();
  FListen.Reset();
  std::lock_guard lock(FClientsMutex);
  FClients.clear();
}

void TLiveHttpServer::Wake() {
  if (!FWake.Valid()) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = ::write(FWake.Get(), &one, sizeof(one));
}

int TLiveHttpServer::GetClientCount() const {
  std::lock_guard lock(FClientsMutex);
  return static_cast<int>(FClients.size());
}

QStringList TLiveHttpServer::GetClientAddresses() const {
  std::lock_guard lock(FClientsMutex);
  return FClients;
}

void TLiveHttpServer::AsfHeader(const QByteArray& header) {
  if (header.size() > TMmshChunk::kMaxPayload) return;  // cannot be framed; viewers get 503
  auto chunk = std::make_shared<const std::string>(TMmshChunk::Header(header));
  std::lock_guard lock(FMutex);
  FHeaderChunk = std::move(chunk);
}

void TLiveHttpServer::AsfPacket(const TAsfDataPacket& packet) {
  if (packet.Data.size() > TMmshChunk::kMaxPayload) return;
  {
    std::lock_guard lock(FMutex);
    if (FEnded) return;
    const std::uint64_t sequence = FSequence++;
    const auto wire = static_cast<std::uint32_t>(sequence);
    auto chunk = std::make_shared<const std::string>(TMmshChunk::Data(packet.Data, wire));
    if (packet.KeyFrameStart) {
      // Viewers who join from now on start here, with the packet cleared of
      // the frames before the key frame.
      FBacklog.clear();
      FBacklogBytes = 0;
      const QByteArray& join = packet.JoinData.isEmpty() ? packet.Data : packet.JoinData;
      FBacklog.push_back(std::make_shared<const std::string>(TMmshChunk::Data(join, wire)));
    } else {
      FBacklog.push_back(chunk);
    }
    FBacklogBytes += chunk->size();
    while (FBacklogBytes > kMaxBacklogBytes && FBacklog.size() > 1) {
      FBacklogBytes -= FBacklog.front()->size();
      FBacklog.pop_front();
    }
    FIncoming.emplace_back(sequence, std::move(chunk));
  }
  Wake();
}

void TLiveHttpServer::AsfEnd() {
  {
    std::lock_guard lock(FMutex);
    FEnded = true;
  }
  Wake();
}

void TLiveHttpServer::Queue(TConnection& c, TChunk chunk) {
  c.QueuedBytes += chunk->size();
  c.Queue.push_back(std::move(chunk));
}

void TLiveHttpServer::TakeIncoming(std::vector<std::unique_ptr<TConnection>>& connections) {
  // Called with FMutex held.
  for (auto& c : connections) {
    if (c->State != TConnection::TState::Streaming || c->Closed || c->EndQueued) continue;
    for (const auto& [sequence, chunk] : FIncoming)
      if (sequence >= c->NextSequence) Queue(*c, chunk);
    if (c->QueuedBytes > c->LimitBytes) {
      // Too slow to follow the recording: let it go rather than hold on.
      c->Closed = true;
      ++FDropped;
      continue;
    }
    if (FEnded) {
      Queue(*c, std::make_shared<const std::string>(TMmshChunk::End()));
      c->EndQueued = true;
    }
  }
  FIncoming.clear();
}

void TLiveHttpServer::PublishClients(const std::vector<std::unique_ptr<TConnection>>& connections) {
  QStringList clients;
  for (const auto& c : connections)
    if (c->State == TConnection::TState::Streaming && !c->Closed) clients << c->Address;
  std::lock_guard lock(FClientsMutex);
  FClients = clients;
}

void TLiveHttpServer::AcceptAll(TConnections& connections) {
  for (;;) {
    sockaddr_in peer{};
    socklen_t length = sizeof(peer);
    TSocketFd fd(::accept4(FListen.Get(), reinterpret_cast<sockaddr*>(&peer), &length,
                           SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!fd.Valid()) {
      // Out of descriptors: the connections wait in the system's queue
      // rather than wake this loop over and over.
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
        FAcceptPausedUntil = TClock::now() + kAcceptPause;
      return;
    }
    if (static_cast<int>(connections.size()) >= FOptions.MaxConnections) {
      // The last resort: an answer without reading the request.
      const std::string busy = TMmshChunk::ErrorResponse(503, "Service Unavailable");
      [[maybe_unused]] const ssize_t n =
          ::send(fd.Get(), busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      continue;
    }
    const int yes = 1;
    ::setsockopt(fd.Get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
    auto c = std::make_unique<TConnection>();
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof(text));
    c->Address = QString::fromLatin1(text);
    c->Peer = peer.sin_addr.s_addr;
    c->Fd = std::move(fd);
    c->Accepted = TClock::now();
    c->Deadline = c->Accepted + FOptions.RequestTimeout;

    int pending = 0, pendingHere = 0;
    TConnection* oldest = nullptr;
    for (const auto& other : connections) {
      if (other->State != TConnection::TState::Reading || other->Closed) continue;
      ++pending;
      if (other->Peer == c->Peer) ++pendingHere;
      if (!oldest || other->Accepted < oldest->Accepted) oldest = other.get();
    }
    TConnection& added = *connections.emplace_back(std::move(c));
    if (pendingHere >= FOptions.MaxPendingPerAddress) {
      // That address has requests enough under way: others are not held
      // up by it.
      Refuse(added, 503, "Service Unavailable");
      continue;
    }
    // Requests are quick to send; the one that has taken longest is the
    // one least likely to ever finish.
    if (pending >= FOptions.MaxPendingConnections && oldest)
      Refuse(*oldest, 503, "Service Unavailable");
    // Often the request has arrived with the connection.
    Serve(added, connections);
  }
}

void TLiveHttpServer::Refuse(TConnection& c, int status, const char* reason) {
  c.Queue.clear();
  c.QueuedBytes = 0;
  c.Offset = 0;
  Respond(c, TMmshChunk::ErrorResponse(status, reason));
  SendQueued(c);
}

void TLiveHttpServer::Serve(TConnection& c, const TConnections& connections) {
  const int playing =
      static_cast<int>(std::count_if(connections.begin(), connections.end(), [](const auto& other) {
        return other->State == TConnection::TState::Streaming && !other->Closed;
      }));
  ReadRequest(c);
  if (c.State != TConnection::TState::Streaming) {
    if (!c.Closed && !c.Queue.empty()) SendQueued(c);
    return;
  }
  if (playing >= FOptions.MaxUsers) {
    Refuse(c, 503, "Service Unavailable");
    return;
  }
  c.LastProgress = TClock::now();
  SendQueued(c);
}

void TLiveHttpServer::CheckProgress(TConnection& c, TClock::time_point now) {
  if (c.State != TConnection::TState::Streaming || c.Closed) return;
  // What the socket still holds, sent or not, is what the viewer has not
  // taken yet.
  int unacknowledged = 0;
  if (::ioctl(c.Fd.Get(), SIOCOUTQ, &unacknowledged) != 0) unacknowledged = 0;
  const std::int64_t acked = c.SentBytes - unacknowledged;
  if (acked > c.AckedBytes || (c.Queue.empty() && unacknowledged == 0)) {
    c.AckedBytes = std::max(c.AckedBytes, acked);
    c.LastProgress = now;
  } else if (now - c.LastProgress >= FOptions.StallTimeout) {
    c.Closed = true;
    ++FDropped;
  }
}

void TLiveHttpServer::Respond(TConnection& c, const std::string& text) {
  c.State = TConnection::TState::Responding;
  c.Deadline = TClock::now() + FOptions.RequestTimeout;
  Queue(c, std::make_shared<const std::string>(text));
}

void TLiveHttpServer::ReadRequest(TConnection& c) {
  char buffer[2048];
  for (;;) {
    const ssize_t n = ::recv(c.Fd.Get(), buffer, sizeof(buffer), 0);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      c.Closed = true;
      return;
    }
    if (n < 0) break;
    c.Request.append(buffer, static_cast<std::size_t>(n));
    if (c.Request.size() > FOptions.MaxRequestBytes) break;
  }
  const std::size_t end = TMmshRequest::HeaderEnd(c.Request);
  if (end == 0 || end > FOptions.MaxRequestBytes) {
    if (c.Request.size() > FOptions.MaxRequestBytes)
      Respond(c, TMmshChunk::ErrorResponse(431, "Request Header Fields Too Large"));
    return;
  }
  const TMmshRequest request = TMmshRequest::Parse(c.Request.substr(0, end));
  c.Request.clear();
  if (!request.Valid()) return Respond(c, TMmshChunk::ErrorResponse(400, "Bad Request"));
  if (!request.IsGet()) return Respond(c, TMmshChunk::ErrorResponse(405, "Method Not Allowed"));

  std::unique_lock lock(FMutex);
  if (!FHeaderChunk || FEnded) {
    lock.unlock();
    return Respond(c, TMmshChunk::ErrorResponse(503, "Service Unavailable"));
  }
  TChunk header = FHeaderChunk;
  if (!request.IsPlay()) {
    lock.unlock();
    Respond(c, TMmshChunk::DescribeResponse(header->size(), FNextClientId++));
    Queue(c, header);
    return;
  }
  // Viewer count checked by the caller; here it joins with what has been
  // published since the latest key frame.
  c.State = TConnection::TState::Streaming;
  Queue(c, std::make_shared<const std::string>(TMmshChunk::PlayResponse(FNextClientId++)));
  Queue(c, header);
  for (const TChunk& chunk : FBacklog) Queue(c, chunk);
  c.NextSequence = FSequence;
  c.LimitBytes = c.QueuedBytes + FOptions.MaxQueuedBytes;
}

void TLiveHttpServer::SendQueued(TConnection& c) {
  while (!c.Queue.empty()) {
    const std::string& front = *c.Queue.front();
    const ssize_t n =
        ::send(c.Fd.Get(), front.data() + c.Offset, front.size() - c.Offset, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
      c.Closed = true;
      return;
    }
    c.Offset += static_cast<std::size_t>(n);
    c.SentBytes += n;
    if (c.Offset < front.size()) return;
    c.QueuedBytes -= front.size();
    c.Offset = 0;
    c.Queue.pop_front();
  }
  // Everything an answer or an ended stream had to say is out.
  if (c.State == TConnection::TState::Responding || c.EndQueued) {
    ::shutdown(c.Fd.Get(), SHUT_WR);
    c.State = TConnection::TState::Closing;
    c.Deadline = TClock::now() + FOptions.LingerTimeout;
  }
}

void TLiveHttpServer::Run() {
  TConnections connections;
  std::vector<pollfd> fds;
  bool stopping = false;
  TClock::time_point drainDeadline;

  for (;;) {
    {
      std::lock_guard lock(FMutex);
      TakeIncoming(connections);
      if (FStop && !stopping) {
        stopping = true;
        drainDeadline = TClock::now() + FOptions.DrainTimeout;
        // A viewer still waiting for more would wait forever: end its stream.
        for (auto& c : connections) {
          if (c->State == TConnection::TState::Streaming && !c->EndQueued && !c->Closed) {
            Queue(*c, std::make_shared<const std::string>(TMmshChunk::End()));
            c->EndQueued = true;
          }
        }
      }
    }
    const auto now = TClock::now();
    for (auto& c : connections) {
      if (c->Closed) continue;
      if (stopping && c->State != TConnection::TState::Streaming) {
        c->Closed = true;
      } else if (c->State == TConnection::TState::Streaming) {
        CheckProgress(*c, now);
      } else if (now >= c->Deadline) {
        // A request that never completed is told so; an answer nobody
        // takes, or a peer that never closes, is let go.
        if (c->State == TConnection::TState::Reading)
          Refuse(*c, 408, "Request Timeout");
        else
          c->Closed = true;
      }
    }
    const std::size_t before = connections.size();
    std::erase_if(connections, [](const auto& c) { return c->Closed; });
    if (connections.size() != before) PublishClients(connections);

    if (stopping && (connections.empty() || now >= drainDeadline)) break;

    const bool accepting = !stopping && now >= FAcceptPausedUntil;
    fds.clear();
    fds.push_back({FWake.Get(), POLLIN, 0});
    fds.push_back({FListen.Get(), static_cast<short>(accepting ? POLLIN : 0), 0});
    int timeout = accepting || stopping ? kIdlePollMs : static_cast<int>(kAcceptPause.count());
    for (auto& c : connections) {
      short events = POLLIN;
      if (!c->Queue.empty()) events |= POLLOUT;
      fds.push_back({c->Fd.Get(), events, 0});
      if (c->State != TConnection::TState::Streaming) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(c->Deadline - now);
        timeout = std::clamp(static_cast<int>(left.count()) + 1, 0, timeout);
      }
    }
    if (stopping) timeout = std::min(timeout, 50);
    if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) break;

    if (fds[0].revents & POLLIN) {
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t n = ::read(FWake.Get(), &count, sizeof(count));
    }
    // Connections accepted now are appended after the ones polled.
    const std::size_t polled = fds.size() - 2;
    if (fds[1].revents & POLLIN) AcceptAll(connections);

    bool clientsChanged = false;
    for (std::size_t i = 0; i < polled && i < connections.size(); ++i) {
      TConnection& c = *connections[i];
      if (c.Closed) continue;
      const short revents = fds[i + 2].revents;
      if (revents & (POLLERR | POLLNVAL)) {
        c.Closed = true;
        continue;
      }
      if (revents & (POLLIN | POLLHUP)) {
        if (c.State == TConnection::TState::Reading) {
          Serve(c, connections);
          clientsChanged = clientsChanged || c.State == TConnection::TState::Streaming;
          continue;
        }
        // Past the request, reading only tells whether the peer left.
        char sink[512];
        const ssize_t n = ::recv(c.Fd.Get(), sink, sizeof(sink), 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
          c.Closed = true;
      }
      if (!c.Closed && !c.Queue.empty()) SendQueued(c);
    }
    for (std::size_t i = polled; i < connections.size(); ++i)
      clientsChanged = clientsChanged || connections[i]->State == TConnection::TState::Streaming;
    if (clientsChanged) PublishClients(connections);
  }
  connections.clear();
  PublishClients(connections);
}
