/*
 * Exercises TVideoRecordControl end to end. Each test builds a recorder on the fixture's
 * parameters and show clock, calls Play, hands it frames with InputBMP or VideoDCToFilter, calls
 * Stop, and then reads the file through MediaProbe, skipping when ffprobe or ffmpeg is missing.
 * Live tests set a port and watch the stream through TLiveClient or ffprobe's mmsh client, and the
 * microphone tests run against a TPrivatePulseAudio daemon. Most others call
 * SetSoundEnabled(false), so no sound server is needed. A last test checks TCheckPort on its own.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "ChildProcess.h"
#include "LiveClient.h"
#include "MediaProbe.h"
#include "PrivatePulseAudio.h"
#include "SyntheticMedia.h"
#include "TestPorts.h"
#include "business/show/live/uCheckPort.h"
#include "business/show/live/uVideoRecordControl.h"
#include "business/show/uShowClock.h"
#include "common/params/uSystemParameter.h"

using namespace std::chrono_literals;

namespace {

// Recorder times count ten million units a second; kFrame, a thirtieth of that rounded down, is
// the span given to each frame.
constexpr std::int64_t kSecond = 10000000;
constexpr std::int64_t kFrame = 333333;

class Recorder : public ::testing::Test {
 protected:
  void SetUp() override {
    Parameters.RealVideoWidth = 322;  // recorded as 320 × 240
    Parameters.RealVideoHeight = 243;
    Parameters.VideoBitRate = 300000;
    Parameters.VideoFile = Dir.filePath("show.wmv");
    // A non-zero viewer limit, so a test that also sets a port gets a live stream.
    Parameters.MaxUsers = 2;
  }

  // Feeds frames the way the output thread does: stamped by the recorder's
  // own clock, about 30 a second, until the recording is that old.
  static void FeedRealTime(TVideoRecordControl& recorder, std::int64_t until,
                           const std::atomic<bool>* cancel = nullptr) {
    // An absolute steady-clock deadline, advanced 33 ms per frame, keeps the rate near 30 a second
    // without drift from slow InputBMP calls.
    auto next = std::chrono::steady_clock::now();
    for (int i = 0;; ++i) {
      const std::int64_t t = recorder.GetFrameTime();
      // GetFrameTime is -1 when the recorder is not recording, so the loop also ends once the
      // recorder stops.
      if (t < 0 || t >= until || (cancel && cancel->load())) return;
      // 330 × 250 frames are larger than the recorded 320 × 240 size.
      recorder.InputBMP(SyntheticMedia::MovingSquare(330, 250, i), t, t + kFrame);
      next += 33ms;
      std::this_thread::sleep_until(next);
    }
  }

  static QString Missing() { return MediaProbe::MissingTools({"ffprobe", "ffmpeg"}); }

 public:
  QTemporaryDir Dir;
  TSystemParameter Parameters;
  // The show's clock, which the recorder starts and stops.
  TShowClock Clock;
};

}  // namespace

TEST_F(Recorder, TenSecondsWithTheMicrophoneGiveAWholeWindowsMediaFile) {
  if (const QString m = Missing(); !m.isEmpty()) GTEST_SKIP() << m;
  TPrivatePulseAudio pulse;
  QString why;
  if (!pulse.Start(&why)) GTEST_SKIP() << why.toStdString();
  // A 1000 Hz tone goes into the null sink, whose monitor is the default source the recorder
  // captures.
  ASSERT_TRUE(pulse.PlayTone(1000));

  TVideoRecordControl recorder(Parameters, Clock);
  const TAvResult started = recorder.Play();
  ASSERT_TRUE(started.Ok()) << started.Message();
  FeedRealTime(recorder, 10 * kSecond);
  recorder.Stop();
  EXPECT_EQ(recorder.LastError(), "");
  EXPECT_EQ(recorder.FramesSkipped(), 0);
  // Ten seconds at about 30 frames a second is about 300 frames; 250 leaves room for start-up.
  EXPECT_GT(recorder.FramesWritten(), 250);

  const QString file = Parameters.VideoFile;
  double duration = 0, start = 0;
  const auto streams = MediaProbe::Streams(file, &duration, &start);
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(streams[0].Codec, "wmav2");
  EXPECT_EQ(streams[0].SampleRate, 32000);  // the default row 6
  EXPECT_EQ(streams[0].Channels, 1);
  EXPECT_EQ(streams[1].Codec, "wmv2");
  EXPECT_EQ(streams[1].Width, 320);
  EXPECT_EQ(streams[1].Height, 240);
  // Content runs from the start time; the file ends with its picture, 0.49 s
  // (the presentation delay) after the clock's end. FFmpeg adds the
  // encoder's head start of the sound (64 ms) to the duration it reports.
  EXPECT_NEAR(duration - start, 10.0, 0.5);
  // 10 + 0.49 + 0.064 = 10.554 s.
  EXPECT_NEAR(duration, 10.0 + 0.49 + 0.064, 0.1);

  double last = -1;
  for (const auto& p : MediaProbe::Packets(file)) {
    if (p.Type != "video") continue;
    // Video packet times must rise strictly across the whole file.
    EXPECT_GT(p.Pts, last);
    last = p.Pts;
  }
  EXPECT_EQ(MediaProbe::DecodeErrors(file), "");

  // The tone played into the sink is what the microphone heard.
  auto samples = MediaProbe::DecodeAudio(file, 8000);
  // More than nine seconds at 8000 samples a second, so at least seven whole seconds remain after
  // the trim below.
  ASSERT_GT(samples.size(), 8000u * 9);
  // Drops the first and last second, where the recording starts and stops.
  const std::vector<std::int16_t> middle(samples.begin() + 8000, samples.end() - 8000);
  // Heard in every whole second of the middle; a capture hole may spoil one.
  const int seconds = int(middle.size() / 8000);
  ASSERT_GE(seconds, 6);
  EXPECT_GE(MediaProbe::SecondsWithTone(middle, 8000, 1000), seconds - 1);
  // Almost no share at 1500 Hz shows the sound is the pure tone rather than broadband noise.
  EXPECT_LT(MediaProbe::ToneShare(middle, 8000, 1500), 0.05);
}

TEST_F(Recorder, PresentationTimesAreTheClockPlusFortyNineHundredthsAndRiseStrictly) {
  if (const QString m = Missing(); !m.isEmpty()) GTEST_SKIP() << m;
  // The clock reads this atomic, so the test sets time by hand. Frame times count from Play, not
  // from this start value: 2500000 later, GetFrameTime gives 2500000.
  std::atomic<std::int64_t> now{123456789};
  TShowClock clock([&] { return now.load(); });
  TVideoRecordControl recorder(Parameters, clock);
  recorder.SetSoundEnabled(false);
  EXPECT_EQ(recorder.GetFrameTime(), -1);
  ASSERT_TRUE(recorder.Play().Ok());
  EXPECT_TRUE(clock.IsRunning()) << "the recorder starts the show's clock when it can take frames";
  now += 2500000;
  EXPECT_EQ(recorder.GetFrameTime(), 2500000);
  EXPECT_EQ(clock.Now(), 2500000);

  // Times as the output thread gives them, one repeated and one going back.
  const std::vector<std::int64_t> times = {0, 300000, 633333, 633333, 500000, 1000000, 1333333};
  for (std::int64_t t : times)
    recorder.InputBMP(SyntheticMedia::MovingSquare(320, 240, 1), t, t + kFrame);
  // SetVideoTime also advances FrameIndex, so seven frames plus one paused time give 8.
  recorder.SetVideoTime(1333333, 1633333);  // paused: the time moves, no frame
  EXPECT_EQ(recorder.FrameIndex(), int(times.size()) + 1);
  recorder.Stop();
  EXPECT_EQ(recorder.GetFrameTime(), -1);
  EXPECT_FALSE(clock.IsRunning());

  // On the steady 30-a-second frame grid from the file's start (the sound's
  // first packet, 64 ms before 0.49 s): the repeated time and the one going
  // back fall into slots taken already.
  std::vector<double> pts;
  for (const auto& p : MediaProbe::Packets(Parameters.VideoFile))
    if (p.Type == "video") pts.push_back(p.Pts);
  // Slots lie 1/30 s apart from about 0.426 s. t = 0 lands at 0.49 s and takes slot 0.493; 633333
  // lands at 0.553 s and takes slot 0.559. The repeat and 500000 (0.54 s) both want 0.559 again
  // and are dropped, leaving five frames.
  const std::vector<double> expected = {0.493, 0.526, 0.559, 0.593, 0.626};
  EXPECT_EQ(recorder.FramesWritten(), 5);
  ASSERT_EQ(pts.size(), expected.size());
  for (std::size_t i = 0; i < pts.size(); ++i) EXPECT_NEAR(pts[i], expected[i], 0.0005) << i;
}

TEST_F(Recorder, StopEncodesEveryQueuedFrame) {
  if (const QString m = Missing(); !m.isEmpty()) GTEST_SKIP() << m;
  TVideoRecordControl recorder(Parameters, Clock);
  recorder.SetSoundEnabled(false);
  ASSERT_TRUE(recorder.Play().Ok());
  // One second of frames handed over at once, then stopped straight away.
  for (int i = 0; i < 30; ++i)
    recorder.InputBMP(SyntheticMedia::MovingSquare(330, 250, i), i * kFrame, (i + 1) * kFrame);
  // Stop comes right after the frames are queued and must still encode all 30 before closing the
  // file.
  recorder.Stop();
  EXPECT_EQ(recorder.FramesSkipped(), 0);
  EXPECT_EQ(recorder.FramesWritten(), 30);

  int video = 0, audio = 0;
  for (const auto& p : MediaProbe::Packets(Parameters.VideoFile)) {
    video += p.Type == "video";
    audio += p.Type == "audio";
  }
  EXPECT_EQ(video, 30);
  EXPECT_GT(audio, 0);  // silence, so the sound stream exists
  double duration = 0, start = 0;
  MediaProbe::Streams(Parameters.VideoFile, &duration, &start);
  EXPECT_NEAR(duration - start, 1.0, 0.5);
  // FFmpeg adds the encoder's head start of the sound (64 ms) to the
  // duration it reports.
  EXPECT_NEAR(duration, 1.0 + 0.49, 0.1);
  EXPECT_EQ(MediaProbe::DecodeErrors(Parameters.VideoFile), "");
}

TEST_F(Recorder, FrameSurfaceIsCopiedWhenTheOutputThreadHandsItOver) {
  if (const QString m = Missing(); !m.isEmpty()) GTEST_SKIP() << m;
  TVideoRecordControl recorder(Parameters, Clock);
  recorder.SetSoundEnabled(false);
  ASSERT_TRUE(recorder.Play().Ok());
  for (int i = 0; i < 5; ++i) {
    {
      // The image is replaced under VideoDC's lock, as the output thread does. VideoDCToFilter
      // must take its copy during the call, since the next turn of the loop overwrites the image.
      auto lock = Parameters.VideoDC.Lock();
      Parameters.VideoDC.Image = SyntheticMedia::MovingSquare(330, 250, i);
    }
    recorder.VideoDCToFilter(i * kFrame, (i + 1) * kFrame);
  }
  recorder.Stop();
  int video = 0;
  for (const auto& p : MediaProbe::Packets(Parameters.VideoFile)) video += p.Type == "video";
  EXPECT_EQ(video, 5);
}

TEST_F(Recorder, StartThatCannotRecordFailsWithAMessageAndLeavesNoFile) {
  struct TCase {
    const char* Name;
    // Arrange may change the fixture's parameters, the recorder or the file path. It runs after
    // the recorder is built, so the recorder must read its parameters when Play is called.
    std::function<void(Recorder&, TVideoRecordControl&, QString& file)> Arrange;
    const char* MessagePart;
  };
  // Holds a port open for the whole test, so the port-in-use case finds it taken.
  TPortHolder taken;
  const TCase cases[] = {
      {"folder missing",
       [](Recorder& t, TVideoRecordControl&, QString& file) {
         file = t.Dir.filePath("no/such/folder/show.wmv");
       },
       "无法创建视频文件"},
      {"file is a folder",
       [](Recorder& t, TVideoRecordControl&, QString& file) { file = t.Dir.path(); },
       "无法创建视频文件"},
      {"port in use",
       [&taken](Recorder&, TVideoRecordControl& r, QString&) { r.SetPort(taken.Port); },
       "已被占用"},
      {"no video size",
       [](Recorder& t, TVideoRecordControl&, QString&) { t.Parameters.RealVideoWidth = 0; },
       "视频尺寸无效"},
      {"no sound server",
       [](Recorder& t, TVideoRecordControl& r, QString&) {
         r.SetSoundEnabled(true);
         qputenv("PULSE_SERVER", ("unix:" + t.Dir.filePath("no-pulse-here")).toUtf8());
       },
       "无法录制声音"},
  };
  // PULSE_SERVER is saved before the loop and restored after each Play, so the broken server of
  // the last case reaches no later test.
  const QByteArray pulseBefore = qgetenv("PULSE_SERVER");
  const bool hadPulse = qEnvironmentVariableIsSet("PULSE_SERVER");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Running SetUp again resets the parameters, such as the width an earlier case set to zero.
    SetUp();
    QString file = Parameters.VideoFile;
    QFile::remove(file);
    TVideoRecordControl recorder(Parameters, Clock);
    // Sound is off for every case; only the sound-server case turns it back on.
    recorder.SetSoundEnabled(false);
    c.Arrange(*this, recorder, file);
    Parameters.VideoFile = file;
    const TAvResult result = recorder.Play();
    if (hadPulse)
      qputenv("PULSE_SERVER", pulseBefore);
    else
      qunsetenv("PULSE_SERVER");
    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(result.Message().contains(QString::fromUtf8(c.MessagePart))) << result.Message();
    EXPECT_EQ(recorder.LastError(), result.Message());
    EXPECT_FALSE(recorder.IsPlaying());
    EXPECT_EQ(recorder.GetFrameTime(), -1);
    EXPECT_EQ(recorder.GetConnectedClients(), 0);
    // When the path is the temporary folder itself, it exists anyway, so the no-file checks are
    // skipped.
    if (QFileInfo(file).isDir()) continue;
    EXPECT_FALSE(QFile::exists(file)) << file;
    EXPECT_FALSE(QFile::exists(Dir.filePath("show.wmv")));
  }
}

TEST_F(Recorder, EmptyVideoFileRecordsIntoTheDefaultFileAndRemembersIt) {
  if (const QString m = Missing(); !m.isEmpty()) GTEST_SKIP() << m;
  // A path of only spaces counts as empty.
  Parameters.VideoFile = "   ";
  Parameters.DefaultVideoFile = Dir.filePath("视频1.wmv");
  TVideoRecordControl recorder(Parameters, Clock);
  recorder.SetSoundEnabled(false);
  ASSERT_TRUE(recorder.Play().Ok());
  recorder.InputBMP(SyntheticMedia::MovingSquare(320, 240, 0), 0, kFrame);
  recorder.Stop();
  // The recorder writes the default path back into Parameters.VideoFile.
  EXPECT_EQ(Parameters.VideoFile, Parameters.DefaultVideoFile);
  EXPECT_EQ(MediaProbe::Streams(Parameters.DefaultVideoFile).size(), 2u);
}

TEST_F(Recorder, WithoutAPortOrAViewerLimitNothingIsPublished) {
  const struct {
    int Port;
    int MaxUsers;
  } cases[] = {{0, 2}, {FreeLoopbackPort(), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Port);
    Parameters.MaxUsers = c.MaxUsers;
    TVideoRecordControl recorder(Parameters, Clock);
    recorder.SetSoundEnabled(false);
    recorder.SetPort(c.Port);
    ASSERT_TRUE(recorder.Play().Ok());
    EXPECT_EQ(recorder.LivePort(), 0);
    EXPECT_EQ(recorder.GetConnectedClients(), 0);
    if (c.Port > 0) {
      TLiveClient viewer;
      // Nothing listens on the port, so the connection is refused.
      EXPECT_FALSE(viewer.Connect(c.Port));
    }
    recorder.Stop();
  }
}

TEST_F(Recorder, ViewerLimitAndTheEndOfTheStreamThroughTheRecorder) {
  Parameters.MaxUsers = 1;
  TVideoRecordControl recorder(Parameters, Clock);
  recorder.SetSoundEnabled(false);
  recorder.SetPort(FreeLoopbackPort());
  ASSERT_TRUE(recorder.Play().Ok());
  ASSERT_EQ(recorder.LivePort(), recorder.GetPort());
  for (int i = 0; i < 10; ++i)
    recorder.InputBMP(SyntheticMedia::MovingSquare(320, 240, i), i * kFrame, (i + 1) * kFrame);

  TLiveClient viewer, refused;
  ASSERT_TRUE(viewer.Connect(recorder.LivePort()));
  ASSERT_TRUE(viewer.SendPlayRequest());
  ASSERT_EQ(viewer.ReadStatus(), 200);
  // Waits up to two seconds for the recorder to count the viewer it has already answered.
  for (int i = 0; i < 200 && recorder.GetConnectedClients() < 1; ++i)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(recorder.GetConnectedClients(), 1);
  // Starts with a stale entry to show that GetConnectedClientsIPList replaces the list rather than
  // appending to it.
  QStringList addresses{"stale"};
  recorder.GetConnectedClientsIPList(&addresses);
  EXPECT_EQ(addresses, QStringList{"127.0.0.1"});

  ASSERT_TRUE(refused.Connect(recorder.LivePort()));
  ASSERT_TRUE(refused.SendPlayRequest());
  // With one viewer already playing, the limit of 1 refuses the second play request with 503.
  EXPECT_EQ(refused.ReadStatus(), 503);

  // Stop ends the stream: the viewer gets the header chunk, the data chunks and then an end chunk,
  // after which the connection closes and the count drops to 0.
  recorder.Stop();
  TLiveClient::TChunk chunk;
  int data = 0;
  ASSERT_TRUE(viewer.ReadChunk(chunk));
  EXPECT_EQ(chunk.Type, 'H');
  while (viewer.ReadChunk(chunk) && chunk.Type == 'D') ++data;
  EXPECT_EQ(chunk.Type, 'E');
  EXPECT_GT(data, 0);
  EXPECT_TRUE(viewer.WaitClosed(2s));
  EXPECT_EQ(recorder.GetConnectedClients(), 0);
}

TEST_F(Recorder, FfmpegMmshClientDecodesTheLiveStreamUntilTheEnd) {
  if (const QString m = Missing(); !m.isEmpty()) GTEST_SKIP() << m;
  TVideoRecordControl recorder(Parameters, Clock);
  recorder.SetSoundEnabled(false);
  recorder.SetPort(FreeLoopbackPort());
  ASSERT_TRUE(recorder.Play().Ok());
  std::atomic<bool> cancel{false};
  // The feeder runs in its own thread while this one starts the viewer; it ends by itself at six
  // seconds.
  std::thread feeder([&] { FeedRealTime(recorder, 6 * kSecond, &cancel); });

  // Half a second of recording exists before the viewer connects.
  std::this_thread::sleep_for(500ms);
  TChildProcess viewer;
  ASSERT_TRUE(viewer.Start(
      "ffprobe", {"-v", "error", "-show_entries", "frame=media_type,key_frame", "-of", "csv=p=0",
                  QString("mmsh://127.0.0.1:%1/").arg(recorder.LivePort())}));
  int seen = 0;
  // Waits up to three seconds for the recorder to count ffprobe as a viewer.
  for (int i = 0; i < 300 && seen == 0; ++i) {
    std::this_thread::sleep_for(10ms);
    seen = recorder.GetConnectedClients();
  }
  EXPECT_EQ(seen, 1);
  feeder.join();
  recorder.Stop();
  // The end chunk ends the viewer by itself.
  ASSERT_TRUE(viewer.WaitFinished(10000));
  const QStringList lines =
      QString::fromUtf8(viewer.StandardOutput).split('\n', Qt::SkipEmptyParts);
  const QString errors = QString::fromUtf8(viewer.StandardError);
  int video = 0, audio = 0;
  for (const QString& line : lines) {
    video += line.startsWith("video");
    audio += line.startsWith("audio");
  }
  // About 5.5 s at 30 frames a second after joining gives some 165 video frames. Audio frames
  // appear because silence is written while sound is disabled.
  EXPECT_GT(video, 100);
  EXPECT_GT(audio, 10);
  ASSERT_FALSE(lines.isEmpty());
  // FFmpeg's client reports the end chunk as "Stream ended!" (and its
  // demuxer's retries after it); nothing may go wrong before that.
  const QStringList errorLines = errors.split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(errorLines.isEmpty());
  EXPECT_EQ(errorLines.first(), "Stream ended!") << errors;
}

TEST_F(Recorder, LateViewerStartsAtTheLatestKeyFrame) {
  if (const QString m = Missing(); !m.isEmpty()) GTEST_SKIP() << m;
  Parameters.VideoBitRate = 2500000;  // a key frame at least every 3 s
  TVideoRecordControl recorder(Parameters, Clock);
  recorder.SetSoundEnabled(false);
  recorder.SetPort(FreeLoopbackPort());
  ASSERT_TRUE(recorder.Play().Ok());
  std::atomic<bool> cancel{false};
  std::thread feeder([&] { FeedRealTime(recorder, 15 * kSecond, &cancel); });
  while (recorder.GetFrameTime() < 45 * kSecond / 10) std::this_thread::sleep_for(20ms);

  const auto frames =
      MediaProbe::Frames(QString("mmsh://127.0.0.1:%1/").arg(recorder.LivePort()), 20, 20000);
  cancel = true;
  feeder.join();
  recorder.Stop();
  const MediaProbe::TFrame* first = nullptr;
  for (const auto& f : frames)
    if (f.Type == "video") {
      first = &f;
      break;
    }
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Key);
  // Joined at 4.5 s: it starts at the key frame near 3 s, not at the beginning.
  EXPECT_GT(first->Pts, 2.5);
  EXPECT_LT(first->Pts, 5.1);
}

TEST_F(Recorder, SoundInputsAreTheSourcePortsAndItsMute) {
  TPrivatePulseAudio pulse;
  QString why;
  if (!pulse.Start(&why)) GTEST_SKIP() << why.toStdString();
  TVideoRecordControl recorder(Parameters, Clock);
  QString shown;
  recorder.OnRecordSoundStateChanged = [&](const QString& text) { shown = text; };
  std::vector<TSoundPinItem> pins = recorder.GetSoundPinList();
  ASSERT_EQ(pins.size(), 1u);  // a monitor source has no ports: the source itself
  EXPECT_EQ(pins[0].PinName, "Monitor of Null Output");
  EXPECT_TRUE(pins[0].Enable);
  EXPECT_EQ(recorder.GetCurrentRecordSoundState(), "Monitor of Null Output");
  EXPECT_EQ(shown, "Monitor of Null Output");
  // The monitor source can be muted, but several inputs cannot be selected at once.
  EXPECT_TRUE(recorder.GetEnableMute());
  EXPECT_FALSE(recorder.GetEnableMultiSelect());
  // Reading did not switch anything.
  EXPECT_TRUE(pulse.Pactl({"get-source-mute", "@DEFAULT_SOURCE@"}).contains("no"));

  pins[0].Enable = false;
  // Disabling the only pin mutes the default source in the daemon and changes the shown state.
  recorder.SetSoundPinList(pins);
  EXPECT_TRUE(pulse.Pactl({"get-source-mute", "@DEFAULT_SOURCE@"}).contains("yes"));
  EXPECT_EQ(recorder.GetCurrentRecordSoundState(), "禁止录音");
  EXPECT_FALSE(recorder.GetSoundPinList()[0].Enable);

  pins[0].Enable = true;
  recorder.SetSoundPinList(pins);
  EXPECT_TRUE(pulse.Pactl({"get-source-mute", "@DEFAULT_SOURCE@"}).contains("no"));
  // A list of another length is not applied.
  recorder.SetSoundPinList({pins[0], pins[0]});
  EXPECT_TRUE(recorder.GetSoundPinList()[0].Enable);
}

TEST(CheckPort, ReachableOnlyWhereAConnectionArrives) {
  // Check reports whether a connection to IP:Port arrives, and IsOk keeps the result.
  TCheckPort check;
  check.IP = "127.0.0.1";
  check.Port = FreeLoopbackPort();
  EXPECT_TRUE(check.Check());
  EXPECT_TRUE(check.IsOk);

  TPortHolder taken;  // someone else listens: the connection still arrives
  check.Port = taken.Port;
  EXPECT_TRUE(check.Check());

  check.IP = "192.0.2.1";  // documentation network, never routed
  check.Port = FreeLoopbackPort();
  EXPECT_FALSE(check.Check());
  EXPECT_FALSE(check.IsOk);

  check.IP = "127.0.0.1";
  // Port 0 is refused.
  check.Port = 0;
  EXPECT_FALSE(check.Check());
}
