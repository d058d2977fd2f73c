#pragma once

#include <QByteArray>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// A raw Windows Media HTTP streaming client for tests: sends one request and
// reads the answer's status, its header block and the chunks that follow.
class TLiveClient {
 public:
  struct TChunk {
    char Type = 0;  // 'H', 'D', 'E'
    std::uint32_t Location = 0;
    QByteArray Payload;
  };

  ~TLiveClient();
  // Connects to 127.0.0.1:port; receiveBuffer > 0 shrinks the socket's
  // receive buffer (a slow viewer). from: the loopback address to connect
  // from (another computer, as the server sees it).
  bool Connect(int port, int receiveBuffer = 0, const char* from = nullptr);
  int Fd() const { return FFd; }
  bool Send(const std::string& text);
  bool SendPlayRequest() { return Send(PlayRequest()); }
  static std::string PlayRequest();
  static std::string DescribeRequest();

  // Reads up to the end of the response head; the status code, or -1.
  int ReadStatus(std::string* head = nullptr,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // The next chunk; false on end of connection or time-out.
  bool ReadChunk(TChunk& chunk, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // True when the server closed the connection within the time-out.
  bool WaitClosed(std::chrono::milliseconds timeout);
  void Close();

 private:
  bool ReadExactly(char* out, std::size_t n, std::chrono::milliseconds timeout);
  int FFd = -1;
  std::string FBuffer;
  std::size_t FRead = 0;  // bytes of FBuffer already handed out
};
