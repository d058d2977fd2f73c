/*
 * Tests playing network addresses with TTSVideo, using a one-entry list whose entry has MediaType
 * 1, which is served by a small local HTTP server or points at a closed port. The tests check that
 * Play returns quickly, that file, concat and plain-path addresses are refused without being
 * opened, that a served playlist cannot bring in local files, and that a failed open is retried on
 * a timer but reported once. Every test skips when FFmpeg is missing.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>

#include "TinyHttpServer.h"
#include "VideoFixtures.h"
#include "VideoWarnings.h"
#include "entity/media/video/uTSVideo.h"
#include "entity/media/video/uVideoFilesList.h"

using namespace videotest;

namespace {

// On a failed open this returns an empty array, which would be served as an empty body.
QByteArray ReadAll(const QString& Path) {
  QFile file(Path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Network entries: opened on the player's thread from allowed addresses
// only, retried while they do not open, and never led to local files.
class NetVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveFfmpeg()) GTEST_SKIP() << "FFmpeg is missing";
    // The player is given a pointer to List, and TearDown resets it explicitly so the player goes
    // before the list.
    Video = std::make_unique<TTSVideo>(&List);
    Video->SetDisplaySize(QSize(80, 60));
  }
  void TearDown() override { Video.reset(); }

  void SetAddress(const QString& Address) {
    // The list is rebuilt under its lock, which is released at the end of the scope.
    auto lock = List.Lock();
    List.Clear();
    TVideoFilesListItem& item = List.Add();
    item.VideoPath = Address;
    item.MediaType = 1;
  }
  // Play, timed: the GUI thread never waits for the network.
  qint64 TimedPlay() {
    QElapsedTimer timer;
    timer.start();
    Video->Play();
    return timer.elapsed();
  }
  QString Shown() const {
    const QImage picture = Video->DrawBMP();
    // Samples the centre pixel of the 80 × 60 picture.
    return picture.isNull() ? QString() : Classify(picture.pixelColor(40, 30));
  }

  QTemporaryDir Dir;
  TNoSoundServer NoSound;
  TVideoFilesList List;
  std::unique_ptr<TTSVideo> Video;
};

TEST_F(NetVideo, AStreamOverHttpPlays) {
  const QString clip = MakeClip(Dir, "live.flv", {"red", "blue"}, 1.0, {"-c:v", "flv"});
  ASSERT_FALSE(clip.isEmpty());
  TTinyHttpServer server;
  server.Bodies["/live.flv"] = ReadAll(clip);
  SetAddress(server.Url("/live.flv"));
  Video->Init();
  // Unlike a local file, an address shows no picture before it plays.
  EXPECT_TRUE(Video->DrawBMP().isNull()) << "an address has no first picture before it plays";
  // Under 100 ms shows that Play does not wait for the connection.
  EXPECT_LT(TimedPlay(), 100);
  EXPECT_TRUE(WaitUntil([&] { return Shown() == QStringLiteral("red"); }, 10000));
  EXPECT_TRUE(WaitUntil([&] { return Shown() == QStringLiteral("blue"); }, 10000));
  // The first request the server saw was for the clip's path.
  EXPECT_EQ(server.Asked.value(0), QByteArray("/live.flv"));
}

TEST_F(NetVideo, AnAddressOfAnotherKindIsRefusedAndNeverOpened) {
  TVideoWarnings warnings;
  for (const char* address : {"file:///etc/passwd", "concat:/a.mp4|/b.mp4", "/tmp/x.mp4"}) {
    SCOPED_TRACE(address);
    SetAddress(QString::fromUtf8(address));
    Video->Play();
    EXPECT_TRUE(Video->LastReport().startsWith(QStringLiteral("不支持的网络视频地址")));
    // Waits long enough for any delayed open to show before checking that nothing was opened.
    Pass(1200);
    EXPECT_FALSE(Video->IsPlaying());
    EXPECT_EQ(Video->OpenCount(), 0);
  }
  // The warning was logged once for each of the three addresses.
  EXPECT_EQ(warnings.Count(QStringLiteral("不支持的网络视频地址")), 3);
}

// A playlist from the network names a local file: the file is not read.
TEST_F(NetVideo, APlaylistCannotLeadToLocalFiles) {
  const QString segment =
      MakeClip(Dir, "secret.ts", {"red"}, 2.0, {"-c:v", "mpeg2video", "-f", "mpegts"});
  ASSERT_FALSE(segment.isEmpty());
  TTinyHttpServer server;
  server.Bodies["/list.m3u8"] =
      "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n"
      "#EXTINF:2.0,\nfile://" +
      segment.toUtf8() + "\n#EXTINF:2.0,\nconcat:" + segment.toUtf8() + "|" + segment.toUtf8() +
      "\n#EXT-X-ENDLIST\n";
  SetAddress(server.Url("/list.m3u8"));
  Video->Play();
  // No picture within 4 s means neither entry was read.
  EXPECT_FALSE(WaitUntil([&] { return !Video->DrawBMP().isNull(); }, 4000))
      << "a local file was played through the playlist";
  EXPECT_TRUE(server.Asked.contains("/list.m3u8"));
}

TEST_F(NetVideo, AnAddressThatDoesNotAnswerIsRetriedEveryFiveSecondsAndToldOnce) {
  TVideoWarnings warnings;
  // A port nobody listens on.
  QTcpServer probe;
  // Listening on port 0 lets the system choose a free port, and closing it leaves that port
  // unanswered.
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const quint16 port = probe.serverPort();
  probe.close();
  SetAddress(QStringLiteral("http://127.0.0.1:%1/none.flv").arg(port));
  EXPECT_LT(TimedPlay(), 100);
  ASSERT_TRUE(WaitUntil([&] { return !Video->LastReport().isEmpty(); }, 5000));
  EXPECT_TRUE(Video->LastReport().startsWith(QStringLiteral("无法打开网络视频")));
  // One failed open has been reported at this point.
  EXPECT_EQ(Video->OpenCount(), 1);
  // Allows a 2 s margin past the retry interval for the second attempt.
  EXPECT_TRUE(WaitUntil([&] { return Video->OpenCount() == 2; }, TTSVideo::NetRetryMs + 2000));
  EXPECT_TRUE(Video->IsPlaying()) << "a network video keeps trying while it plays";
  Pass(500);
  // Two failed opens produced a single warning.
  EXPECT_EQ(warnings.Count(QStringLiteral("无法打开网络视频")), 1);
  Video->Stop();
  const int opens = Video->OpenCount();
  Pass(TTSVideo::NetRetryMs + 500);
  // After Stop, the count stays fixed over a whole retry interval plus 500 ms.
  EXPECT_EQ(Video->OpenCount(), opens) << "a stopped video went on retrying";
}

}  // namespace
