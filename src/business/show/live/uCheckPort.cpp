/*
 * Tests whether a TCP connection to IP:Port completes within half a second, and sets and returns
 * IsOk. It also tries to listen on that port itself, so a connection that lands on its own
 * listener counts as well. When bind or listen fails, only the client's result counts.
 */
#include "business/show/live/uCheckPort.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>

#include "platform/net/uSocketFd.h"

namespace {

constexpr int kConnectTimeoutMs = 500;

// Takes IP as a literal IPv4 address first; otherwise it resolves the name and uses the first IPv4
// result. It returns false when neither works.
bool Resolve(const QString& host, int port, sockaddr_in& address) {
  address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const QByteArray name = host.trimmed().toUtf8();
  if (::inet_pton(AF_INET, name.constData(), &address.sin_addr) == 1) return true;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(name.constData(), nullptr, &hints, &found) != 0 || !found) return false;
  address.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  ::freeaddrinfo(found);
  return true;
}

}  // namespace

bool TCheckPort::Check() {
  IsOk = false;
  // Rejects ports outside 1..65535 before any socket is opened.
  if (Port <= 0 || Port > 65535) return false;

  // Our own listener, so that a connection can arrive even when nothing
  // else listens on the port; when the port is taken, whoever holds it
  // answers instead, which proves as much.
  TSocketFd server(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  local.sin_port = htons(static_cast<std::uint16_t>(Port));
  const int yes = 1;
  ::setsockopt(server.Get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  // On failure, Reset drops the listener. poll then watches only the client, because it is given a
  // count of 1.
  if (::bind(server.Get(), reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
      ::listen(server.Get(), 4) != 0)
    server.Reset();

  sockaddr_in target{};
  if (!Resolve(IP, Port, target)) return false;
  TSocketFd client(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!client.Valid()) return false;
  // A non-blocking connect can succeed at once, for example to a local address.
  if (::connect(client.Get(), reinterpret_cast<sockaddr*>(&target), sizeof(target)) == 0) {
    IsOk = true;
  } else if (errno == EINPROGRESS) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kConnectTimeoutMs);
    for (;;) {
      pollfd fds[2] = {{client.Get(), POLLOUT, 0}, {server.Get(), POLLIN, 0}};
      // Recomputes the time left on every pass, so retries after EINTR do not extend the
      // half-second limit.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0) break;
      const int n = ::poll(fds, server.Valid() ? 2 : 1, static_cast<int>(left));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      if (server.Valid() && (fds[1].revents & POLLIN)) {
        // Seen by our listener: drop it at once.
        TSocketFd incoming(::accept4(server.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (incoming.Valid()) IsOk = true;
      }
      // The connect has finished: an SO_ERROR of 0 is success. Any other error ends the loop with
      // IsOk as the listener left it.
      if (fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) {
        int error = 0;
        socklen_t length = sizeof(error);
        ::getsockopt(client.Get(), SOL_SOCKET, SO_ERROR, &error, &length);
        if (error == 0) IsOk = true;
        break;
      }
      // The listener has accepted a connection, which is enough, so the loop stops without waiting
      // for the client.
      if (IsOk) break;
    }
  }
  return IsOk;
}
