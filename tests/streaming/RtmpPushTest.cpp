// Pushing the show to a streaming server beside the recording: what the
// server hands on to viewers, what happens when it dies or stalls, and the
// addresses that are refused.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "ChildProcess.h"
#include "MediaProbe.h"
#include "StreamServer.h"
#include "TestHome.h"
#include "platform/av/uRtmpPublisher.h"

namespace {

class RtmpPush : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = MediaProbe::MissingTools({"ffprobe", "nginx"});
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(Server.Start()) << Server.Error().toStdString();
  }
  // cadmyra-cli record of a blank programme, pushed to Name.
  bool StartRecording(TChildProcess& Cli, const QString& Name, double Seconds) {
    return Cli.Start(QStringLiteral(CADMYRA_CLI_PATH),
                     {"record", "--seconds", QString::number(Seconds), "--no-audio", "-o",
                      Dir.filePath(Name + ".wmv"), "--push", Server.PushUrl(Name)},
                     {{"QT_QPA_PLATFORM", "offscreen"}});
  }
  // A number the command line reported: "pushed frames: N, ...".
  static long long Reported(const QByteArray& Out, const char* What) {
    const QRegularExpressionMatch m =
        QRegularExpression(QString::fromLatin1(What) + QStringLiteral(R"(:?\s*(\d+))"))
            .match(QString::fromUtf8(Out));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
  }
  static bool HasH264AndAac(const std::vector<MediaProbe::TStream>& Streams) {
    bool video = false, audio = false;
    for (const auto& s : Streams) {
      video |= s.Type == "video" && s.Codec == "h264" && s.Width == 548 && s.Height == 320;
      audio |= s.Type == "audio" && s.Codec == "aac";
    }
    return video && audio;
  }

  TTestHome Home;
  QTemporaryDir Dir;
  TStreamServer Server;
};

// The server hands the show on as RTMP and as HLS, in H.264 and AAC at the
// project's size, while the recording is as complete as without a push.
TEST_F(RtmpPush, ViewersGetTheShowInH264AndAacAndTheRecordingIsWhole) {
  TChildProcess cli;
  ASSERT_TRUE(StartRecording(cli, "show", 8));
  // Live from the server while the show runs.
  std::vector<MediaProbe::TStream> live;
  QTest::qWaitFor(
      [&] {
        live = MediaProbe::Streams(Server.PushUrl("show"));
        return HasH264AndAac(live);
      },
      30000);
  ASSERT_TRUE(cli.WaitFinished(90000));
  ASSERT_EQ(cli.ExitCode(), 0) << cli.StandardError.toStdString();
  EXPECT_TRUE(HasH264AndAac(live));
  EXPECT_TRUE(HasH264AndAac(MediaProbe::Streams(Server.PlaylistUrl("show"))));
  EXPECT_GT(Reported(cli.StandardOutput, "pushed frames"), 100);
  EXPECT_EQ(Reported(cli.StandardOutput, "reconnects"), 0);
  // The stream key never shows.
  EXPECT_FALSE(cli.StandardOutput.contains("/live/show"));

  double duration = 0, start = 0;
  const auto recorded = MediaProbe::Streams(Dir.filePath("show.wmv"), &duration, &start);
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_NEAR(duration - start, 8.0, 0.8);
  EXPECT_TRUE(MediaProbe::DecodeErrors(Dir.filePath("show.wmv")).isEmpty());
}

// A server that stalls, then dies and comes back: the recording never waits
// for it, the stream drops what it could not send, reconnects and goes on.
TEST_F(RtmpPush, AStalledAndKilledServerNeverHoldsTheRecordingBack) {
  TChildProcess cli;
  ASSERT_TRUE(StartRecording(cli, "again", 16));
  QTest::qWait(4000);
  Server.Freeze();
  QTest::qWait(4000);
  Server.Thaw();
  Server.Kill();
  QTest::qWait(2000);
  ASSERT_TRUE(Server.Start()) << Server.Error().toStdString();
  ASSERT_TRUE(cli.WaitFinished(90000));
  ASSERT_EQ(cli.ExitCode(), 0) << cli.StandardError.toStdString();
  EXPECT_GT(Reported(cli.StandardOutput, "reconnects"), 0);
  EXPECT_GT(Reported(cli.StandardOutput, "dropped for the stream"), 0);
  // The server got the show again after it came back.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return HasH264AndAac(MediaProbe::Streams(Server.PlaylistUrl("again"))); }, 10000));

  double duration = 0, start = 0;
  const auto recorded = MediaProbe::Streams(Dir.filePath("again.wmv"), &duration, &start);
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_NEAR(duration - start, 16.0, 1.0);
  // Frames kept coming at the show's rate through the stall.
  EXPECT_GT(Reported(cli.StandardOutput, "frames recorded"), 16 * 15);
}

TEST(RtmpAddress, OnlyPlainStreamingAddressesAreTakenAndTheKeyIsNeverShown) {
  const struct {
    const char* Url;
    bool Taken;
  } cases[] = {
      {"rtmp://127.0.0.1:1935/live/show", true},
      {"rtmp://stream.example.org/live/ab-12_x.y?token=9", true},
      {"rtmps://stream.example.org:443/app/key", true},
      {"rtmp://host/live", false},
      {"http://host/live/key", false},
      {"file:///etc/passwd", false},
      {"rtmp://host/live/key with space", false},
      {"rtmp://host/live/key'quoted", false},
      {"rtmp://host/live/key\n", false},
      {"rtmp://host:99999/live/key", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TRtmpPublisher::UrlRefusal(QString::fromLatin1(c.Url)).isEmpty(), c.Taken) << c.Url;
  EXPECT_EQ(TRtmpPublisher::Shown(QStringLiteral("rtmp://h/live/secret-key")),
            QStringLiteral("rtmp://h/live/****"));
  EXPECT_FALSE(TRtmpPublisher::Shown(QStringLiteral("rtmp://h/live/bad key")).contains("bad key"));
}

}  // namespace
