/*
 * Drives a TLiveHttpServer in-process and checks it from real sockets through TLiveClient. The
 * checks cover the header-only answer, where a viewer starts in the stream, the limit on viewers,
 * dropping viewers who read too slowly or stop reading, cutting off bad or unfinished requests,
 * and staying reachable while many connections hold requests open. Each test first calls
 * StartServer and then hands the server its ASF header before any viewer joins. Packets carry
 * their own sequence number, so a reader can check order and loss. TSlowloris keeps unfinished
 * requests open on a thread of its own for as long as it is in scope.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "LiveClient.h"
#include "platform/net/uLiveHttpServer.h"

using namespace std::chrono_literals;

namespace {

// Bytes 1 and 2 hold the number little-endian, so PacketNumber can read it back: number 300 gives
// 0x2C, 0x01. Only 16 bits are kept, so numbers above 65535 wrap.
TAsfDataPacket Packet(int number, bool key = false, int size = 3200) {
  TAsfDataPacket packet;
  packet.Data = QByteArray(size, static_cast<char>(number & 0x7f));
  packet.Data[0] = '\x82';
  packet.Data[1] = static_cast<char>(number & 0xff);
  packet.Data[2] = static_cast<char>((number >> 8) & 0xff);
  packet.KeyFrameStart = key;
  return packet;
}

int PacketNumber(const QByteArray& payload) {
  return static_cast<unsigned char>(payload[1]) | (static_cast<unsigned char>(payload[2]) << 8);
}

// Connections that send their request a byte at a time and never finish
// it, from the given loopback addresses in turn, and connect again as soon
// as the server lets one go: the way to keep a server's door shut.
class TSlowloris {
 public:
  // The jthread starts Run at once, with arguments captured by value because they must outlive the
  // constructor. Destroying the object requests a stop and joins the thread.
  TSlowloris(int port, int count, std::function<std::string(int)> addressOf)
      : FThread([=, this](std::stop_token stop) { Run(stop, port, count, addressOf); }) {}
  int Reconnects() const { return FReconnects.load(); }

 private:
  void Run(std::stop_token stop, int port, int count,
           const std::function<std::string(int)>& addressOf) {
    // open replaces a client, and the old one's destructor closes its socket.
    std::vector<std::unique_ptr<TLiveClient>> clients(count);
    auto open = [&](int i) {
      clients[i] = std::make_unique<TLiveClient>();
      if (clients[i]->Connect(port, 0, addressOf(i).c_str()))
        clients[i]->Send("GET / HTTP/1.0\r\nPragma: xPlayStrm=1\r\n");
    };
    for (int i = 0; i < count; ++i) open(i);
    while (!stop.stop_requested()) {
      std::this_thread::sleep_for(50ms);
      for (int i = 0; i < count; ++i) {
        pollfd fd{clients[i]->Fd(), POLLIN, 0};
        // Answered or closed: straight back in.
        if (clients[i]->Fd() < 0 || ::poll(&fd, 1, 0) != 0) {
          open(i);
          ++FReconnects;
        } else {
          // One more byte keeps the request alive but never sends the blank line that would end
          // it.
          clients[i]->Send("X");
        }
      }
    }
  }

  // Declared before FThread, so it exists before Run starts and after the thread is joined.
  std::atomic<int> FReconnects{0};
  std::jthread FThread;
};

class LiveServer : public ::testing::Test {
 protected:
  // With the default bound, a viewer may have 8 MiB queued.
  void StartServer(int maxUsers, std::size_t maxQueued = 8u << 20) {
    TLiveHttpServer::TOptions options;
    options.MaxUsers = maxUsers;
    options.MaxQueuedBytes = maxQueued;
    StartServer(options);
  }
  void StartServer(TLiveHttpServer::TOptions options) {
    // Every test gets these short limits, so an unfinished request is cut off after half a second.
    options.RequestTimeout = 500ms;
    options.DrainTimeout = 1000ms;
    // Port 0 is passed and the test takes the actual port from Port().
    const TAvResult r = Server.Start(0, options);
    ASSERT_TRUE(r.Ok()) << r.Message().toStdString();
    ASSERT_GT(Server.Port(), 0);
  }
  // A play client that has read the answer and the header.
  void Join(TLiveClient& client) {
    // An ASSERT failing here only leaves Join; the calling test goes on.
    ASSERT_TRUE(client.Connect(Server.Port()));
    ASSERT_TRUE(client.SendPlayRequest());
    std::string head;
    ASSERT_EQ(client.ReadStatus(&head), 200);
    EXPECT_NE(head.find("application/x-mms-framed"), std::string::npos);
    TLiveClient::TChunk chunk;
    ASSERT_TRUE(client.ReadChunk(chunk));
    EXPECT_EQ(chunk.Type, 'H');
    EXPECT_EQ(chunk.Payload, Header);
  }
  bool WaitFor(const std::function<bool()>& done) {
    // Polls for about five seconds, then checks once more.
    for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(10ms);
    return done();
  }

  const QByteArray Header = QByteArray("an ASF header", 13);
  TLiveHttpServer Server;
};

}  // namespace

TEST_F(LiveServer, HeaderRequestGetsTheHeaderChunkAlone) {
  StartServer(2);
  TLiveClient early;
  ASSERT_TRUE(early.Connect(Server.Port()));
  ASSERT_TRUE(early.Send(TLiveClient::DescribeRequest()));
  // The header has not been set yet, so even a header request is answered 503.
  EXPECT_EQ(early.ReadStatus(), 503);  // nothing recorded yet

  Server.AsfHeader(Header);
  TLiveClient client;
  ASSERT_TRUE(client.Connect(Server.Port()));
  ASSERT_TRUE(client.Send(TLiveClient::DescribeRequest()));
  std::string head;
  ASSERT_EQ(client.ReadStatus(&head), 200);
  EXPECT_NE(head.find("application/vnd.ms.wms-hdr.asfv1"), std::string::npos);
  TLiveClient::TChunk chunk;
  ASSERT_TRUE(client.ReadChunk(chunk));
  EXPECT_EQ(chunk.Type, 'H');
  EXPECT_EQ(chunk.Payload, Header);
  EXPECT_TRUE(client.WaitClosed(2s));
  EXPECT_EQ(Server.GetClientCount(), 0);  // a header request is no viewer
}

TEST_F(LiveServer, ViewerStartsAtTheLatestKeyFramePacketAndEndsWithE) {
  StartServer(2);
  Server.AsfHeader(Header);
  // Packets 0 and 5 start key frames; a viewer joining now must begin at 5, the later one.
  for (int i = 0; i < 10; ++i) Server.AsfPacket(Packet(i, i == 0 || i == 5));
  TLiveClient viewer;
  Join(viewer);
  Server.AsfPacket(Packet(10));
  Server.AsfPacket(Packet(11));
  Server.AsfEnd();
  std::vector<int> got;
  TLiveClient::TChunk chunk;
  while (viewer.ReadChunk(chunk) && chunk.Type == 'D') {
    EXPECT_EQ(chunk.Payload.size(), 3200);
    got.push_back(PacketNumber(chunk.Payload));
  }
  EXPECT_EQ(chunk.Type, 'E');
  EXPECT_EQ(got, (std::vector<int>{5, 6, 7, 8, 9, 10, 11}));
  EXPECT_TRUE(viewer.WaitClosed(2s));
}

TEST_F(LiveServer, OneViewerMoreThanMaxUsersIsRefusedAndAFreedPlaceIsReused) {
  StartServer(2);
  Server.AsfHeader(Header);
  TLiveClient first, second, third;
  Join(first);
  Join(second);
  EXPECT_TRUE(WaitFor([&] { return Server.GetClientCount() == 2; }));
  EXPECT_EQ(Server.GetClientAddresses(), QStringList({"127.0.0.1", "127.0.0.1"}));
  ASSERT_TRUE(third.Connect(Server.Port()));
  ASSERT_TRUE(third.SendPlayRequest());
  // Both places are taken, so the third play request is refused.
  EXPECT_EQ(third.ReadStatus(), 503);

  first.Close();
  // The freed place shows only once the server has noticed the close, hence the wait.
  EXPECT_TRUE(WaitFor([&] { return Server.GetClientCount() == 1; }));
  TLiveClient fourth;
  Join(fourth);
}

TEST_F(LiveServer, SlowViewerIsDroppedWhileOthersFollowAndThePublisherNeverWaits) {
  // The queue bound is 256 KiB, and the slow viewer's receive buffer is cut to 4096 bytes.
  StartServer(3, 256u << 10);
  Server.AsfHeader(Header);
  TLiveClient slow, fast;
  ASSERT_TRUE(slow.Connect(Server.Port(), 4096));
  ASSERT_TRUE(slow.SendPlayRequest());  // and never reads again
  Join(fast);
  ASSERT_TRUE(WaitFor([&] { return Server.GetClientCount() == 2; }));

  // 4000 packets of 3200 bytes come to 12.8 MB, far beyond the 256 KiB queue bound.
  constexpr int kPackets = 4000;  // about 13 MB, past what the sockets can buffer
  constexpr int kBurst = 50;
  std::vector<int> got;
  std::atomic<int> received{0};
  std::thread reader([&] {
    TLiveClient::TChunk chunk;
    while (fast.ReadChunk(chunk, 10s) && chunk.Type == 'D') {
      got.push_back(PacketNumber(chunk.Payload));
      ++received;
    }
  });
  // The recording publishes in bursts that a viewer who reads can follow;
  // the one who does not read falls behind without holding anyone up.
  for (int i = 0; i < kPackets; ++i) {
    Server.AsfPacket(Packet(i, i % 100 == 0));
    // After every 50 packets, the loop waits until the fast reader has all of them. This keeps the
    // fast viewer's queue small, while the slow one's queue passes the bound and is dropped.
    if ((i + 1) % kBurst == 0)
      ASSERT_TRUE(WaitFor([&] { return received.load() >= i + 1; }))
          << "fast viewer stuck at " << i;
  }
  Server.AsfEnd();
  // got is written by the reader thread, so it is read only after the join.
  reader.join();

  EXPECT_EQ(Server.DroppedViewers(), 1);
  ASSERT_EQ(got.size(), std::size_t(kPackets));
  // Every packet arrives in order and none is missing.
  for (int i = 0; i < kPackets; ++i) ASSERT_EQ(got[i], i & 0xffff);
  EXPECT_TRUE(slow.WaitClosed(5s));
}

TEST_F(LiveServer, OversizedAndStalledRequestsAreCutOff) {
  StartServer(2);
  Server.AsfHeader(Header);
  TLiveClient big;
  ASSERT_TRUE(big.Connect(Server.Port()));
  // 20000 bytes with no end of head; the server answers 431 and closes.
  ASSERT_TRUE(big.Send("GET / HTTP/1.0\r\nX-Filler: " + std::string(20000, 'a')));
  EXPECT_EQ(big.ReadStatus(), 431);
  EXPECT_TRUE(big.WaitClosed(2s));

  TLiveClient stalled;
  ASSERT_TRUE(stalled.Connect(Server.Port()));
  ASSERT_TRUE(stalled.Send("GET / HTTP/1.0\r\nPragma: xPlayStrm=1\r\n"));  // never finished
  // With RequestTimeout at 500 ms, three seconds is ample.
  EXPECT_TRUE(stalled.WaitClosed(3s));

  TLiveClient garbage;
  ASSERT_TRUE(garbage.Connect(Server.Port()));
  ASSERT_TRUE(garbage.Send("\x01\x02 nonsense\r\n\r\n"));
  EXPECT_EQ(garbage.ReadStatus(), 400);
}

TEST_F(LiveServer, StopEndsWaitingViewersWithE) {
  StartServer(2);
  Server.AsfHeader(Header);
  Server.AsfPacket(Packet(0, true));
  TLiveClient viewer;
  Join(viewer);
  TLiveClient::TChunk chunk;
  ASSERT_TRUE(viewer.ReadChunk(chunk));
  EXPECT_EQ(chunk.Type, 'D');
  Server.Stop();
  ASSERT_TRUE(viewer.ReadChunk(chunk));
  EXPECT_EQ(chunk.Type, 'E');
  EXPECT_TRUE(viewer.WaitClosed(2s));
  EXPECT_EQ(Server.GetClientCount(), 0);
}

TEST_F(LiveServer, SlowRequestsNeverLockANewViewerOut) {
  const struct {
    const char* Name;
    std::function<std::string(int)> From;
    int MaxPending;
  } cases[] = {
      // One address holds only its own share of the requests under way.
      {"one address", [](int) { return std::string("127.0.0.2"); }, 256},
      // Many addresses fill the room: the request waiting longest gives way.
      {"many addresses", [](int i) { return "127.0.1." + std::to_string(i + 1); }, 16},
  };
  for (const auto& c : cases) {
    // Each case starts the same Server again after the previous case's Stop.
    SCOPED_TRACE(c.Name);
    TLiveHttpServer::TOptions options;
    options.MaxUsers = 2;
    options.MaxPendingConnections = c.MaxPending;
    StartServer(options);
    Server.AsfHeader(Header);
    {
      // 32 connections: from one address in the first case, from 32 different addresses in the
      // second.
      TSlowloris attack(Server.Port(), 32, c.From);
      // Long enough for every slow request to be cut off and made again.
      std::this_thread::sleep_for(1500ms);
      const auto start = std::chrono::steady_clock::now();
      TLiveClient viewer;
      ASSERT_TRUE(viewer.Connect(Server.Port()));
      ASSERT_TRUE(viewer.SendPlayRequest());
      EXPECT_EQ(viewer.ReadStatus(nullptr, 2s), 200);
      // The viewer must be answered in under two seconds while the slow requests go on.
      EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
      // A reconnect shows the server did let unfinished requests go.
      EXPECT_GT(attack.Reconnects(), 0);
    }
    Server.Stop();
  }
}

TEST_F(LiveServer, ABurstOfTwoHundredConnectionsIsAnsweredEveryOne) {
  StartServer(5);
  Server.AsfHeader(Header);
  constexpr int kClients = 200;
  std::vector<TLiveClient> clients(kClients);
  // All of them connected before the server has read anything.
  for (auto& client : clients) ASSERT_TRUE(client.Connect(Server.Port()));
  for (auto& client : clients) ASSERT_TRUE(client.SendPlayRequest());
  int streams = 0, busy = 0;
  for (int i = 0; i < kClients; ++i) {
    const int status = clients[i].ReadStatus(nullptr, 5s);
    // Each client must get a definite answer within five seconds; a time-out shows as -1.
    EXPECT_TRUE(status == 200 || status == 503) << "client " << i << " got " << status;
    streams += status == 200;
    busy += status == 503;
  }
  EXPECT_EQ(streams + busy, kClients);
  EXPECT_GE(streams, 1);
  // Answers of 200 hold places, so no more than MaxUsers, 5, can stream.
  EXPECT_LE(streams, 5);
}

TEST_F(LiveServer, ViewersWhoStopReadingGiveTheirPlacesBackAndReadersGoOn) {
  TLiveHttpServer::TOptions options;
  options.MaxUsers = 3;
  // A viewer that takes nothing for 1.5 s is dropped.
  options.StallTimeout = 1500ms;
  StartServer(options);
  Server.AsfHeader(Header);
  TLiveClient stalled[2], reader;
  for (auto& s : stalled) {
    ASSERT_TRUE(s.Connect(Server.Port(), 4096));
    ASSERT_TRUE(s.SendPlayRequest());  // and never reads
  }
  Join(reader);
  ASSERT_TRUE(WaitFor([&] { return Server.GetClientCount() == 3; }));

  std::atomic<int> received{0};
  std::vector<int> got;
  std::thread reading([&] {
    TLiveClient::TChunk chunk;
    while (reader.ReadChunk(chunk, 10s) && chunk.Type == 'D') {
      got.push_back(PacketNumber(chunk.Payload));
      ++received;
    }
  });
  // About 160 kB a second, far less than the queue bound: only the
  // stalled viewers' silence can get them dropped.
  int sent = 0;
  const auto until = std::chrono::steady_clock::now() + 8s;
  while (Server.DroppedViewers() < 2 && std::chrono::steady_clock::now() < until) {
    Server.AsfPacket(Packet(sent, sent % 100 == 0));
    ++sent;
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_EQ(Server.DroppedViewers(), 2);
  EXPECT_TRUE(WaitFor([&] { return Server.GetClientCount() == 1; }));
  TLiveClient newcomer;
  // Two places were freed, so a newcomer can join again.
  Join(newcomer);
  Server.AsfEnd();
  reading.join();
  ASSERT_EQ(got.size(), std::size_t(sent));
  // The reader that kept up received every packet sent, in order.
  for (int i = 0; i < sent; ++i) ASSERT_EQ(got[i], i);
  for (auto& s : stalled) EXPECT_TRUE(s.WaitClosed(5s));
}
