/*
 * Runs the cadmyra-cli record command built at CADMYRA_CLI_PATH as a child process and checks its
 * exit code, its text and the file it writes. WriteProgramme makes each programme with the
 * program's own registry, page manager and project manager, so the command reads a real project
 * file. One test records ten seconds while a private PulseAudio server plays a tone and a live
 * viewer reads from the published port. Another records a programme with its own sizes and checks
 * the picture. The rest check the one stderr line for bad arguments or unusable input, and the
 * help text.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <thread>

#include "ChildProcess.h"
#include "MediaProbe.h"
#include "PrivatePulseAudio.h"
#include "TestPorts.h"
#include "business/project/uConsoleProjectDialogs.h"
#include "business/project/uProjectManager.h"
#include "common/params/uSystemParameter.h"
#include "entity/media/uRegisterMediaObjectClasses.h"
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageManager.h"

using namespace std::chrono_literals;

namespace {

// A blank programme saved by the program's own project writer; Shape may
// change its settings (which the project keeps) and its page.
bool WriteProgramme(const QString& File,
                    const std::function<void(TSystemParameter&, TScenePage&)>& Shape = {}) {
  TMediaObjectRegistry registry;
  RegisterMediaObjectClasses(registry);
  TSystemParameter settings;
  TScenePageManager pages(&registry);
  pages.InitPage();
  // Shape edits the settings and the current designed page before saving, so its changes are in
  // the file.
  if (Shape) Shape(settings, *pages.CurrentDesignedPage);
  TConsoleProjectDialogs dialogs(false);
  TProjectManager projects(pages, &settings, dialogs);
  projects.SetSaveProject(File);
  return projects.Save();
}

TEST(CliRecord, TenSecondsOfAProgrammeWithSoundAndALiveViewer) {
  if (const QString m = MediaProbe::MissingTools({"ffmpeg", "ffprobe"}); !m.isEmpty())
    GTEST_SKIP() << m.toStdString();
  TPrivatePulseAudio pulse;
  QString why;
  if (!pulse.Start(&why)) GTEST_SKIP() << why.toStdString();
  // A 1000 Hz tone, matched by the SecondsWithTone check at 1000 below.
  ASSERT_TRUE(pulse.PlayTone(1000));

  QTemporaryDir dir;
  const QString project = dir.filePath("show.cyp");
  ASSERT_TRUE(WriteProgramme(project));
  const QString out = dir.filePath("out.wmv");
  const int port = FreeLoopbackPort();
  TChildProcess cli;
  ASSERT_TRUE(
      cli.Start(CADMYRA_CLI_PATH, {"record", project, "--seconds", "10", "-o", out, "--publish",
                                   QString::number(port), "--max-users", "3"}));
  // A viewer joins while the show runs and decodes what it is sent.
  std::this_thread::sleep_for(2500ms);
  // The viewer connects about 2.5 s into the ten-second show and is read before WaitFinished, so
  // the frames come while the recording is still running.
  const auto live = MediaProbe::Frames(QString("mmsh://127.0.0.1:%1/").arg(port), 20, 20000);
  // WaitFinished drains the child's pipes the whole time, so the stdout checked below is complete.
  ASSERT_TRUE(cli.WaitFinished(90000));
  ASSERT_EQ(cli.ExitCode(), 0) << cli.StandardError.toStdString();
  int liveVideo = 0;
  for (const auto& f : live) liveVideo += f.Type == "video";
  EXPECT_GT(liveVideo, 0) << "the live viewer got no picture";

  const QString text = QString::fromUtf8(cli.StandardOutput);
  EXPECT_TRUE(text.contains("recording")) << "no progress line";
  EXPECT_TRUE(text.contains("file: " + out)) << text.toStdString();
  EXPECT_TRUE(text.contains("frames recorded: ")) << text.toStdString();
  EXPECT_TRUE(text.contains("frames lagged by rendering: ")) << text.toStdString();
  // This count must be exactly 0; the rendering-lag count only has to be present.
  EXPECT_TRUE(text.contains("frames skipped by encoding: 0")) << text.toStdString();

  double duration = 0, start = 0;
  const auto streams = MediaProbe::Streams(out, &duration, &start);
  ASSERT_EQ(streams.size(), 2u);
  int audio = 0, video = 0;
  for (const auto& s : streams) {
    if (s.Type == "audio") {
      ++audio;
      EXPECT_EQ(s.Codec, "wmav2");
    } else if (s.Type == "video") {
      ++video;
      EXPECT_EQ(s.Codec, "wmv2");
      EXPECT_EQ(s.Width, 548);  // the default 550 × 320, in multiples of 4
      EXPECT_EQ(s.Height, 320);
    }
  }
  EXPECT_EQ(audio, 1);
  EXPECT_EQ(video, 1);
  // Measured from the stream start time, as the file's timestamps do not start at zero.
  EXPECT_NEAR(duration - start, 10.0, 0.5);

  // Index 0 takes audio and any other type, 1 takes video, so each stream's times must rise on
  // their own.
  double last[2] = {-1, -1};
  int videoPackets = 0;
  for (const auto& p : MediaProbe::Packets(out)) {
    const int k = p.Type == "video";
    videoPackets += k;
    EXPECT_GT(p.Pts, last[k]) << p.Type.toStdString();
    last[k] = p.Pts;
  }
  // More than 25 video packets a second over the ten seconds.
  EXPECT_GT(videoPackets, 250);
  EXPECT_EQ(MediaProbe::DecodeErrors(out), "");

  auto samples = MediaProbe::DecodeAudio(out, 8000);
  ASSERT_GT(samples.size(), 8000u * 9);
  // The first and last second are left out. Ten seconds at 8000 samples a second give 80000
  // samples and a 64000-sample middle of 8 seconds, of which at least 7 must hold the tone.
  const std::vector<std::int16_t> middle(samples.begin() + 8000, samples.end() - 8000);
  // Heard in every whole second of the middle; a capture hole may spoil one.
  const int seconds = int(middle.size() / 8000);
  ASSERT_GE(seconds, 6);
  EXPECT_GE(MediaProbe::SecondsWithTone(middle, 8000, 1000), seconds - 1);
}

TEST(CliRecord, AProgrammeIsRecordedAtItsOwnVideoAndPageSize) {
  if (const QString m = MediaProbe::MissingTools({"ffmpeg", "ffprobe"}); !m.isEmpty())
    GTEST_SKIP() << m.toStdString();
  QTemporaryDir dir;
  const QString project = dir.filePath("small.cyp");
  // Neither size is the settings' default: a recorder that laid the frame
  // out before reading the project used the defaults for both.
  ASSERT_TRUE(WriteProgramme(project, [](TSystemParameter& settings, TScenePage& page) {
    settings.VideoWidth = 320;
    settings.VideoHeight = 240;
    settings.DesignPanelWidth = 320;
    settings.DesignPanelHeight = 240;
    auto& board = static_cast<TMediaObject_WhiteBoard&>(*page.MediaObject_WhiteBoard);
    board.BackGroundColor = 0xFF0000;  // blue, as a colour reference
    board.Width = 320;
    board.Height = 240;
  }));
  const QString out = dir.filePath("small.wmv");
  TChildProcess cli;
  ASSERT_TRUE(
      cli.Start(CADMYRA_CLI_PATH, {"record", project, "--seconds", "1", "--no-audio", "-o", out}));
  ASSERT_TRUE(cli.WaitFinished(60000));
  ASSERT_EQ(cli.ExitCode(), 0) << cli.StandardError.toStdString();
  int videos = 0;
  for (const auto& s : MediaProbe::Streams(out)) {
    if (s.Type != "video") continue;
    ++videos;
    EXPECT_EQ(s.Width, 320);
    EXPECT_EQ(s.Height, 240);
  }
  EXPECT_EQ(videos, 1);

  // The page fills the picture: no band of the frame is left unpainted.
  const QString still = dir.filePath("still.png");
  ASSERT_TRUE(
      MediaProbe::Run("ffmpeg", {"-v", "error", "-i", out, "-frames:v", "1", still}, nullptr));
  const QImage frame(still);
  ASSERT_EQ(frame.size(), QSize(320, 240));
  // Points near all four corners and at the centre must be the page's blue, so a frame laid out at
  // other sizes leaves a band that fails here.
  for (QPoint at : {QPoint(8, 8), QPoint(160, 120), QPoint(311, 231), QPoint(8, 231)}) {
    const QColor c = frame.pixelColor(at);
    EXPECT_TRUE(c.blue() > 200 && c.red() < 50 && c.green() < 50)
        << at.x() << "," << at.y() << " is " << c.name().toStdString();
  }
}

TEST(CliRecord, ArgumentsAndUnusableInputFailWithOneLine) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath("pipe.wmv");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  // Refused lines (2) are told by the command line in its own words;
  // unusable input (1) is told by the recording.
  const struct {
    QStringList Args;
    int Code;
    const char* Line;  // the start of the one line on stderr
  } cases[] = {
      {{"record", "--seconds"}, 2, "cadmyra-cli record: --seconds needs a number above 0"},
      {{"record", "--seconds", "abc"},
       2,
       "cadmyra-cli record: --seconds needs a number above 0, up to 86400, got \"abc\""},
      {{"record", "--seconds", "0"}, 2, "cadmyra-cli record: --seconds needs a number above 0"},
      {{"record", "--no-audio"}, 2, "cadmyra-cli record: --seconds S is required"},
      {{"record", "--seconds", "1", "--page", "0"},
       2,
       "cadmyra-cli record: --page needs a whole number from 1, got \"0\""},
      {{"record", "--seconds", "1", "--publish", "70000"},
       2,
       "cadmyra-cli record: --publish needs a whole number from 0 to 65535"},
      {{"record", "--seconds", "1", "--bogus"},
       2,
       "cadmyra-cli record: unknown option \"--bogus\""},
      {{"record", "a.cyp", "b.cyp", "--seconds", "1"},
       2,
       "cadmyra-cli record: unexpected argument \"b.cyp\""},
      {{"record", dir.filePath("missing.cyp"), "--seconds", "1"}, 1, "cadmyra-cli: "},
      {{"record", "--seconds", "1", "--page", "2", "--no-audio"},
       1,
       "cadmyra-cli: the programme has no page 2"},
      {{"record", "--seconds", "1", "--no-audio", "-o", dir.filePath("no/such/dir/x.wmv")},
       1,
       "cadmyra-cli: "},
      // Refused up front: a pipe would hang the start, a device be lost.
      {{"record", "--seconds", "1", "--no-audio", "-o", pipe},
       1,
       "cadmyra-cli: cannot record: 无法开始录制视频: 无法创建视频文件"},
      {{"record", "--seconds", "1", "--no-audio", "-o", "/dev/null"},
       1,
       "cadmyra-cli: cannot record: 无法开始录制视频: 无法创建视频文件"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args.join(' ').toStdString());
    // Each case starts its own child and must end within 60 s.
    TChildProcess cli;
    ASSERT_TRUE(cli.Start(CADMYRA_CLI_PATH, c.Args));
    ASSERT_TRUE(cli.WaitFinished(60000));
    EXPECT_EQ(cli.ExitCode(), c.Code);
    // Refused arguments (code 2) print nothing on stdout; cases ending with code 1 may have
    // printed first.
    EXPECT_TRUE(cli.StandardOutput.isEmpty() || c.Code == 1) << cli.StandardOutput.toStdString();
    // Qt may warn about the environment first; ours is one line of its own.
    const QStringList lines = QString::fromUtf8(cli.StandardError).split('\n', Qt::SkipEmptyParts);
    // Exactly one line starts with "cadmyra-cli" and then a space or a colon, which matches both
    // the "cadmyra-cli record:" and the "cadmyra-cli:" forms.
    EXPECT_EQ(lines.filter(QRegularExpression("^cadmyra-cli[ :]")).size(), 1)
        << cli.StandardError.toStdString();
    // value(0) gives an empty string when no line matched, so the startsWith check fails instead
    // of reading past the list.
    EXPECT_TRUE(lines.filter(QRegularExpression("^cadmyra-cli[ :]")).value(0).startsWith(c.Line))
        << cli.StandardError.toStdString();
  }
  EXPECT_TRUE(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
  // The refusal of /dev/null as output must leave it in place.
  EXPECT_TRUE(QFileInfo::exists("/dev/null"));
}

TEST(CliRecord, HelpListsEveryOptionOnStdout) {
  TChildProcess cli;
  ASSERT_TRUE(cli.Start(CADMYRA_CLI_PATH, {"record", "--help"}));
  ASSERT_TRUE(cli.WaitFinished(60000));
  EXPECT_EQ(cli.ExitCode(), 0);
  // Help goes only to stdout, with an empty stderr and exit code 0.
  EXPECT_TRUE(cli.StandardError.isEmpty()) << cli.StandardError.toStdString();
  const QString text = QString::fromUtf8(cli.StandardOutput);
  EXPECT_TRUE(text.startsWith("Usage: cadmyra-cli record [FILE.cyp]")) << text.toStdString();
  for (const char* option : {"--page N", "--seconds S", "-o, --output OUT.wmv", "--publish PORT",
                             "--max-users N", "--no-audio", "-h, --help"})
    EXPECT_TRUE(text.contains(option)) << option;
}

}  // namespace
