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
// waits for a viewer: a viewer whose queue outgrows its bound is dropped.
// Requests are bounded in size and in time.
class TLiveHttpServer : public IAsfStreamSink {
 public:
  struct TOptions {
    int MaxUsers = 20;
    // What a viewer may fall behind, beyond what it got when it joined.
    std::size_t MaxQueuedBytes = 8u << 20;
    std::size_t MaxRequestBytes = 8192;
    std::chrono::milliseconds RequestTimeout{5000};
    // How long a stop waits for viewers to receive the rest and the end.
    std::chrono::milliseconds DrainTimeout{2000};
    // Connections still sending their request, at most.
    int MaxPendingConnections = 32;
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

  void Run();
  void AcceptAll(std::vector<std::unique_ptr<TConnection>>& connections);
  void ReadRequest(TConnection& c);
  void Respond(TConnection& c, const std::string& header);
  void SendQueued(TConnection& c);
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

  // Shared with the recording thread.
  mutable std::mutex FMutex;
  bool FStop = false;
  bool FEnded = false;
  TChunk FHeaderChunk;
  std::deque<TChunk> FBacklog;  // from the latest key-frame packet on
  std::size_t FBacklogBytes = 0;
  std::vector<TChunk> FIncoming;  // published, not yet handed to the viewers
  std::uint32_t FSequence = 0;

  mutable std::mutex FClientsMutex;
  QStringList FClients;
};
