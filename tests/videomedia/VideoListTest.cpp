/*
 * Tests the video list, the sound-level conversion and the address rules without playing anything.
 * TVideoFilesList is checked for wrapping steps, fallback lookups and parsing lines of text.
 * TTSVideo_Player is checked for mapping a level onto gains in hundredths of a decibel and for
 * clamping out-of-range levels. TVideoAddress is checked for which network addresses it accepts
 * and how it rewrites them, for the FFmpeg open options it uses for network and file reads, and
 * for which paths count as still pictures.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "entity/media/video/uTSVideo_Player.h"
#include "entity/media/video/uVideoAddress.h"
#include "entity/media/video/uVideoFilesList.h"

namespace {

void Fill(TVideoFilesList& List, int Count) {
  // Paths are /v/1.mp4 up to /v/Count.mp4.
  for (int i = 0; i < Count; ++i) List.Add().VideoPath = QStringLiteral("/v/%1.mp4").arg(i + 1);
}

TEST(VideoFilesList, StepsWrapAroundBothEnds) {
  TVideoFilesList list;
  Fill(list, 3);
  std::vector<int> seen;
  // Records the index before each Next; four steps over three entries show the wrap from the last
  // entry back to the first.
  for (int i = 0; i < 4; ++i) {
    seen.push_back(list.CurrentIndex);
    list.Next();
  }
  // 1, 2, 3 and round again to 1.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
  // Previous from the first entry must wrap to the last.
  list.First();
  list.Previous();
  EXPECT_EQ(list.CurrentIndex, 2) << "before the first comes the last";
  EXPECT_TRUE(list.IsLast());
  list.Previous();
  EXPECT_EQ(list.CurrentIndex, 1);
  EXPECT_FALSE(list.IsLast());
}

TEST(VideoFilesList, CurrentItemFallsBackToTheFirstAndTextAddsLines) {
  TVideoFilesList list;
  EXPECT_EQ(list.GetCurrentItem(), nullptr);
  EXPECT_TRUE(list.GetVideoPath().isEmpty());
  list.Next();  // an empty list does not move
  EXPECT_EQ(list.CurrentIndex, 0);
  // Lines are trimmed and blank lines dropped, giving two entries; the second argument shows up as
  // the MediaType of entry 1.
  list.SetText(QStringLiteral("  /a.mp4 \n\n http://h/x.flv\n"), 1);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Item(0).VideoPath, QStringLiteral("/a.mp4"));
  EXPECT_EQ(list.Item(1).MediaType, 1);
  // An index past the end makes the current item fall back to entry 0.
  list.CurrentIndex = 7;
  ASSERT_NE(list.GetCurrentItem(), nullptr);
  EXPECT_EQ(list.GetVideoPath(), QStringLiteral("/a.mp4"));
  // An explicit out-of-range index gives an empty path, with no fallback.
  EXPECT_TRUE(list.GetVideoPath(5).isEmpty());
  EXPECT_EQ(list.GetVideoPath(1), QStringLiteral("http://h/x.flv"));
}

TEST(VideoSoundLevel, LevelsBecomeGainsAndAreClamped) {
  // The expected gains fit Round(ln(Level + 1) × 1085.73) − 10000. For 2500: ln 2501 ≈ 7.8245,
  // times 1085.73 ≈ 8495, minus 10000 gives −1505. Level 0 gives ln 1 = 0, which is −10000.
  const struct {
    int Level;
    int CentiDb;
  } cases[] = {
      {2500, -1505},  // -15.05 dB
      {10000, 0},     // full volume
      {0, -10000},    // silence
      {-40, -10000},  // below the range: silence, not an error
      {99999, 0},     // above it: full, never louder
      {1, -9247},     // Round(ln 2 × 1085.73) − 10000
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Level);
    EXPECT_EQ(TTSVideo_Player::SetBasicAudioVolume(c.Level), c.CentiDb);
  }
  // Levels are held to the range 0..10000.
  EXPECT_EQ(TTSVideo_Player::ClampSoundLevel(-1), 0);
  EXPECT_EQ(TTSVideo_Player::ClampSoundLevel(10001), 10000);
}

TEST(VideoAddress, OnlyStreamingAddressesAreOpened) {
  // Accepted schemes: http, https, rtmp, rtsp and mmsh. mms in any case is rewritten to mmsh, and
  // surrounding spaces are trimmed. Local files, concat, plain paths, ftp and udp are refused, and
  // so are addresses with no host, a space or an embedded newline.
  const struct {
    const char* Address;
    bool Allowed;
    const char* Playable;
  } cases[] = {
      {"http://example.org/live.flv", true, "http://example.org/live.flv"},
      {" https://example.org/a.m3u8 ", true, "https://example.org/a.m3u8"},
      {"rtmp://example.org/app/stream", true, "rtmp://example.org/app/stream"},
      {"rtsp://10.0.0.2:554/cam", true, "rtsp://10.0.0.2:554/cam"},
      {"mmsh://example.org:8080/", true, "mmsh://example.org:8080/"},
      // The address the program itself publishes is played over HTTP.
      {"mms://192.168.1.5:8080", true, "mmsh://192.168.1.5:8080"},
      {"MMS://host/x", true, "mmsh://host/x"},
      {"file:///etc/passwd", false, nullptr},
      {"concat:/a.mp4|/b.mp4", false, nullptr},
      {"/home/user/a.mp4", false, nullptr},
      {"ftp://example.org/a.mp4", false, nullptr},
      {"udp://239.0.0.1:1234", false, nullptr},
      {"http://", false, nullptr},
      {"http://host/a b.flv", false, nullptr},
      {"http://host/a\nfile:///etc/passwd", false, nullptr},
      {"", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Address);
    const QString address = QString::fromUtf8(c.Address);
    EXPECT_EQ(TVideoAddress::IsAllowedNetworkAddress(address), c.Allowed);
    // Refusal must be empty exactly when the address is allowed.
    EXPECT_EQ(TVideoAddress::Refusal(address).isEmpty(), c.Allowed);
    if (c.Playable) EXPECT_EQ(TVideoAddress::PlayableAddress(address), QString(c.Playable));
  }
}

TEST(VideoAddress, NetworkOpensNeverReachFilesAndEveryReadIsBounded) {
  QMap<QByteArray, QByteArray> network;
  // The option pairs go into a map so each option can be looked up by name.
  for (const auto& [key, value] : TVideoAddress::NetworkOpenOptions()) network.insert(key, value);
  // protocol_whitelist is one comma-separated list of protocol names.
  const QList<QByteArray> protocols = network.value("protocol_whitelist").split(',');
  for (const char* never : {"file", "concat", "pipe", "data", "subfile", "fd"})
    EXPECT_FALSE(protocols.contains(never)) << never;
  for (const char* needed : {"http", "https", "tcp", "tls", "rtmp", "rtsp", "mmsh"})
    EXPECT_TRUE(protocols.contains(needed)) << needed;
  // A positive read timeout and probe size keep a stalled or endless network source from blocking
  // the read forever.
  EXPECT_GT(network.value("rw_timeout").toLongLong(), 0);
  EXPECT_GT(network.value("probesize").toLongLong(), 0);
  QMap<QByteArray, QByteArray> file;
  for (const auto& [key, value] : TVideoAddress::FileOpenOptions()) file.insert(key, value);
  // Local files may be opened only through the file protocol.
  EXPECT_EQ(file.value("protocol_whitelist"), QByteArray("file"));
}

TEST(VideoAddress, PictureFilesAreStills) {
  // Matching is by the last extension and ignores case, so "/v/a.png.avi" is a video, and
  // "/v/png", which has no dot, is not a picture.
  for (const char* still : {"/p/a.png", "/p/A.JPG", "/p/b.jpeg", "/p/c.gif", "/p/d.bmp"})
    EXPECT_TRUE(TVideoAddress::IsStillPicture(QString::fromUtf8(still))) << still;
  for (const char* video : {"/v/a.mp4", "/v/a.rm", "/v/a.flv", "/v/png", "/v/a.png.avi"})
    EXPECT_FALSE(TVideoAddress::IsStillPicture(QString::fromUtf8(video))) << video;
}

}  // namespace
