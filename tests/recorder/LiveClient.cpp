/*
 * Talks to the server over one TCP socket using plain POSIX calls. Every reader goes through
 * ReadExactly, which keeps any bytes that recv returned beyond the request in FBuffer, with FRead
 * marking how many were handed out. Because of this, a chunk that arrived in the same packet as
 * the response head is still there for ReadChunk after ReadStatus. Close drops the socket and any
 * unread bytes.
 */
#include "LiveClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

TLiveClient::~TLiveClient() {
  Close();
}

void TLiveClient::Close() {
  if (FFd >= 0) ::close(FFd);
  FFd = -1;
  FBuffer.clear();
  FRead = 0;
}

bool TLiveClient::Connect(int port, int receiveBuffer, const char* from) {
  // Reusing the object drops the old socket and whatever was still buffered from it.
  Close();
  FFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (FFd < 0) return false;
  if (receiveBuffer > 0)
    ::setsockopt(FFd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
  if (from) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    if (::bind(FFd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0) return false;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return ::connect(FFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
}

std::string TLiveClient::PlayRequest() {
  return "GET / HTTP/1.0\r\nUser-Agent: NSPlayer/9.0.0.2980\r\n"
         "Pragma: no-cache,rate=1.000000,stream-time=0\r\nPragma: xPlayStrm=1\r\n"
         "Pragma: stream-switch-count=2\r\nPragma: stream-switch-entry=ffff:1:0 ffff:2:0\r\n\r\n";
}

std::string TLiveClient::DescribeRequest() {
  return "GET / HTTP/1.0\r\nUser-Agent: NSPlayer/9.0.0.2980\r\n"
         "Pragma: no-cache,rate=1.000000,stream-time=0,request-context=1\r\n\r\n";
}

bool TLiveClient::Send(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // send may write only part of the text, hence the loop; MSG_NOSIGNAL makes a closed peer an
    // error return rather than a SIGPIPE.
    const ssize_t n = ::send(FFd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool TLiveClient::ReadExactly(char* out, std::size_t n, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Once everything buffered has been handed out, the buffer starts over instead of growing.
  if (FRead > 0 && FRead == FBuffer.size()) {
    FBuffer.clear();
    FRead = 0;
  }
  // One deadline covers every recv here, and each recv takes up to 64 KiB, which may be more than
  // n; the surplus waits for the next call. On false, what already arrived stays buffered.
  while (FBuffer.size() - FRead < n) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{FFd, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[65536];
    const ssize_t got = ::recv(FFd, buffer, sizeof(buffer), 0);
    if (got <= 0) return false;
    FBuffer.append(buffer, static_cast<std::size_t>(got));
  }
  std::memcpy(out, FBuffer.data() + FRead, n);
  FRead += n;
  // After more than 1 MiB has been handed out, the consumed prefix is erased, so a long stream
  // keeps the buffer small.
  if (FRead > (1u << 20)) {
    FBuffer.erase(0, FRead);
    FRead = 0;
  }
  return true;
}

int TLiveClient::ReadStatus(std::string* head, std::chrono::milliseconds timeout) {
  std::string text;
  char c = 0;
  // Reads one byte at a time until the blank line, and each byte gets the whole timeout anew.
  while (text.find("\r\n\r\n") == std::string::npos) {
    if (!ReadExactly(&c, 1, timeout)) return -1;
    text.push_back(c);
  }
  if (head) *head = text;
  const std::size_t space = text.find(' ');
  // For "HTTP/1.0 503 ..." the number after the first space gives 503.
  return space == std::string::npos ? -1 : std::atoi(text.c_str() + space + 1);
}

bool TLiveClient::ReadChunk(TChunk& chunk, std::chrono::milliseconds timeout) {
  unsigned char basic[4];
  if (!ReadExactly(reinterpret_cast<char*>(basic), 4, timeout)) return false;
  if (basic[0] != '$') return false;
  chunk.Type = static_cast<char>(basic[1]);
  // The length is little-endian: bytes 0x88 0x0C give 3208, which leaves a 3200-byte Payload after
  // eight skipped bytes.
  const int length = basic[2] | (basic[3] << 8);
  QByteArray rest(length, '\0');
  if (!ReadExactly(rest.data(), length, timeout)) return false;
  const auto* r = reinterpret_cast<const unsigned char*>(rest.constData());
  chunk.Location =
      length >= 4 ? (r[0] | (r[1] << 8) | (r[2] << 16) | (std::uint32_t(r[3]) << 24)) : 0;
  // Payload is empty for 'E' chunks, and for any chunk shorter than eight bytes.
  chunk.Payload = chunk.Type == 'E' ? QByteArray() : rest.mid(8);
  return true;
}

bool TLiveClient::WaitClosed(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{FFd, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[65536];
    const ssize_t got = ::recv(FFd, buffer, sizeof(buffer), 0);
    // Data still arriving is thrown away; an end of connection or a receive error counts as
    // closed, a time-out does not.
    if (got <= 0) return true;
  }
}
