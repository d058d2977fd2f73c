#pragma once

#include <QByteArray>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/av/uAvResult.h"
#include "platform/av/uIAsfStreamSink.h"
#include "platform/net/uSocketFd.h"

// The live publisher: an HTTP server that speaks Windows Media HTTP
// streaming to viewers (FFmpeg's mmsh, the classic players). A request
// without the play mark gets the ASF header as a $H chunk; a play request
// ("Pragma: xPlayStrm=1") gets $H, then $D chunks from the packet that holds
// the latest key frame onwards, then $E when the recording ends.
//
// One worker thread serves every connection with non-blocking sockets. The
// recording feeds it through IAsfStreamSink, which only queues and never
// waits for a viewer: a viewer whose queue outgrows its bound, or who has
// taken nothing for StallTimeout, is dropped. Viewers who keep reading are
// never disturbed by anything that happens to other connections.
//
// Nobody can lock the door: a request must be complete within
// RequestTimeout of the connection; one address may have only a few
// requests under way at a time; when too many requests are under way, the
// one waiting longest gives way to the newcomer. Every connection that is
// turned away gets an answer (a 503, a 408), never a silent close, and the
// answer is read before the connection closes.
class TLiveHttpServer : public IAsfStreamSink {
 public:
  struct TOptions {
    int MaxUsers = 20;
    // What a viewer may fall behind, beyond what it got when it joined.
    std::size_t MaxQueuedBytes = 8u << 20;
    std::size_t MaxRequestBytes = 8192;
    // From the connection to the end of its request.
    std::chrono::milliseconds RequestTimeout{3000};
    // A viewer that takes nothing of what waits for it for this long is
    // gone (or holds a place it does not use).
    std::chrono::milliseconds StallTimeout{10000};
    // How long a stop waits for viewers to receive the rest and the end.
    std::chrono::milliseconds DrainTimeout{2000};
    // How long an answered connection may take to close its end.
    std::chrono::milliseconds LingerTimeout{2000};
    // Connections still sending their request, at most, and at most from
    // one address.
    int MaxPendingConnections = 256;
    int MaxPendingPerAddress = 8;
    // Every connection together, viewers included: the file descriptors
    // this server may hold.
    int MaxConnections = 768;
  };

  TLiveHttpServer();
  ~TLiveHttpServer() override;
  TLiveHttpServer(const TLiveHttpServer&) = delete;
  TLiveHttpServer& operator=(const TLiveHttpServer&) = delete;

  // Listens on every IPv4 address at port (0: any free port).
  TAvResult Start(int port, const TOptions& options);
  // Ends every connection (after letting viewers drain when the stream has
  // ended) and joins the worker. Bounded by DrainTimeout.
  void Stop();
  bool IsRunning() const { return FThread.joinable(); }
  int Port() const { return FPort; }

  // Viewers currently playing, and their IPv4 addresses in joining order.
  int GetClientCount() const;
  QStringList GetClientAddresses() const;
  std::int64_t DroppedViewers() const { return FDropped.load(); }

  void AsfHeader(const QByteArray& header) override;
  void AsfPacket(const TAsfDataPacket& packet) override;
  void AsfEnd() override;

 private:
  using TChunk = std::shared_ptr<const std::string>;
  struct TConnection;

  using TConnections = std::vector<std::unique_ptr<TConnection>>;

  void Run();
  void AcceptAll(TConnections& connections);
  // Reads what the connection sent, and answers a complete request.
  void Serve(TConnection& c, const TConnections& connections);
  void ReadRequest(TConnection& c);
  void Respond(TConnection& c, const std::string& header);
  void Refuse(TConnection& c, int status, const char* reason);
  void SendQueued(TConnection& c);
  void CheckProgress(TConnection& c, std::chrono::steady_clock::time_point now);
  void TakeIncoming(std::vector<std::unique_ptr<TConnection>>& connections);
  void Queue(TConnection& c, TChunk chunk);
  void PublishClients(const std::vector<std::unique_ptr<TConnection>>& connections);
  void Wake();

  TOptions FOptions;
  int FPort = 0;
  TSocketFd FListen;
  const TSocketFd FWake;  // eventfd, for the whole life of the server
  std::thread FThread;
  std::atomic<std::int64_t> FDropped{0};
  int FNextClientId = 1;
  // Accepting rests a moment when the process runs out of descriptors.
  std::chrono::steady_clock::time_point FAcceptPausedUntil;

  // Shared with the recording thread.
  mutable std::mutex FMutex;
  bool FStop = false;
  bool FEnded = false;
  TChunk FHeaderChunk;
  std::deque<TChunk> FBacklog;  // from the latest key-frame packet on
  std::size_t FBacklogBytes = 0;
  // Published, not yet handed to the viewers, each with its sequence number.
  std::vector<std::pair<std::uint64_t, TChunk>> FIncoming;
  std::uint64_t FSequence = 0;  // the wire carries its low 32 bits

  mutable std::mutex FClientsMutex;
  QStringList FClients;
};
