/*
 * Tests the command-line tool end to end. Each test writes a one-page programme with one video
 * media over a green background and runs cadmyra-cli as a child process with its sound server
 * pointed at a path in the temp directory. It then loads the rendered picture, or frames that
 * ffmpeg pulls out of the recording, and names the colour at sample points with Classify. Every
 * test is skipped when ffmpeg or ffprobe is missing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

#include "ProgrammeFile.h"
#include "VideoFixtures.h"
#include "common/params/uSystemParameter.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/media/video/uMediaObject_Video.h"
#include "entity/programme/uScenePage.h"

using namespace videotest;

namespace {

// Spans x 200..439 and y 120..299, so the sample points 5 px inside it stay on the video and the
// points 20 px outside it land on the background.
const QRect kVideoRect(200, 120, 240, 180);

// A one-page programme at 640 × 480 on the background colour with one video
// media at kVideoRect playing Files.
bool WriteProgramme(const QString& File, const QStringList& Files, bool IsRepeat = true) {
  // 0x008000 is the same colour as kBoard (0, 128, 0), so samples that fall off the video classify
  // as "board".
  return WriteOnePageProgramme(File, 0x008000, [&](TScenePage& Page) {
    auto& video = AddPageMedia<TMediaObject_Video>(Page, "TMediaObject_Video", kVideoRect);
    video.IsRepeat = IsRepeat;
    // Each file becomes one list entry, in the order given.
    for (const QString& file : Files) video.VideoFilesList.Add().VideoPath = file;
  });
}

// Runs cadmyra-cli without a sound server; its standard error on failure.
QString RunCli(const QStringList& Arguments, int TimeoutMs) {
  TChildProcess cli;
  const QString nowhere = QDir::temp().filePath("cadmyra-no-sound-server");
  // The variable is set only in the child's environment; the test process keeps its own.
  if (!cli.Start(CADMYRA_CLI_PATH, Arguments, {{"PULSE_SERVER", "unix:" + nowhere}}))
    return QStringLiteral("cannot start the command line");
  if (!cli.WaitFinished(TimeoutMs)) return QStringLiteral("the command line did not finish");
  // An empty result means success, so comparing it with QString() prints the tool's standard error
  // when a test fails.
  if (cli.ExitCode() != 0) return QString::fromUtf8(cli.StandardError);
  return {};
}

// The recording's picture at Seconds.
QImage StillAt(const QString& Recording, double Seconds, const QString& Png) {
  // With -ss before -i, ffmpeg seeks the input to Seconds and writes one frame; -y lets every call
  // overwrite the same Png.
  if (!MediaProbe::Run("ffmpeg",
                       {"-v", "error", "-y", "-ss", QString::number(Seconds), "-i", Recording,
                        "-frames:v", "1", Png},
                       nullptr, nullptr, 60000))
    return {};
  // A failed run returns a null image, which the caller's isNull check catches.
  return QImage(Png).convertToFormat(QImage::Format_RGB32);
}

class VideoCli : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveFfmpeg()) GTEST_SKIP() << "FFmpeg is missing";
  }
  QTemporaryDir Dir;
};

TEST_F(VideoCli, RenderShowsTheVideosFirstPictureAtItsRectangle) {
  // Red, blue and yellow, one second each, so the first picture must be red.
  const QString clip = LosslessClip(Dir, "rby.mkv", {"red", "blue", "yellow"});
  ASSERT_FALSE(clip.isEmpty());
  const QString project = Dir.filePath("first.cyp");
  ASSERT_TRUE(WriteProgramme(project, {clip}));
  const QString png = Dir.filePath("frame.png");
  ASSERT_EQ(RunCli({"render", project, "-o", png}, 60000), QString());
  const QImage frame = QImage(png).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(frame.isNull());
  // Radius 2 averages a 5 × 5 square, which stays inside the rectangle at the 5 px inset.
  for (const QPoint corner : {kVideoRect.topLeft() + QPoint(5, 5), kVideoRect.center(),
                              kVideoRect.bottomRight() - QPoint(5, 5)})
    EXPECT_EQ(Classify(Average(frame, corner, 2)), QStringLiteral("red"));
  EXPECT_EQ(Classify(Average(frame, kVideoRect.topLeft() - QPoint(20, 20), 2)),
            QStringLiteral("board"));
  EXPECT_EQ(Classify(Average(frame, kVideoRect.bottomRight() + QPoint(20, 20), 2)),
            QStringLiteral("board"));
}

// Each container and codec the media plays puts its colours into the
// recording at the media's rectangle at the right second.
TEST_F(VideoCli, RecordingsShowEachSecondsColourForEveryKindOfFile) {
  // Each row gives a container by its file name, the FFmpeg output options for it, and whether a
  // 440 Hz tone goes along.
  const struct {
    const char* Kind;
    const char* Name;
    QStringList Codec;
    bool Sound;
  } kinds[] = {
      {"lossless FFV1 in Matroska", "clip.mkv", {"-c:v", "ffv1"}, false},
      {"RealMedia: RealVideo 2 and AC-3",
       "clip.rm",
       {"-c:v", "rv20", "-b:v", "500k", "-c:a", "ac3"},
       true},
      {"Flash video: Sorenson Spark and ADPCM",
       "clip.flv",
       {"-c:v", "flv", "-b:v", "500k", "-c:a", "adpcm_swf", "-ar", "22050"},
       true},
      {"Shockwave Flash holding video", "clip.swf", {"-c:v", "flv", "-b:v", "500k"}, false},
  };
  const QStringList colours = {"red", "blue", "yellow"};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.Kind);
    const QString clip = MakeClip(Dir, kind.Name, colours, 2.0, kind.Codec, kind.Sound);
    ASSERT_FALSE(clip.isEmpty()) << "FFmpeg could not write " << kind.Name;
    const QString project = Dir.filePath(QStringLiteral("%1.cyp").arg(kind.Name));
    // Not repeated, so the video does not start over at red when its 6 s end.
    ASSERT_TRUE(WriteProgramme(project, {clip}, false));
    const QString out = Dir.filePath(QStringLiteral("%1.wmv").arg(kind.Name));
    // 6.5 s covers the three two-second colours with a half-second margin.
    ASSERT_EQ(RunCli({"record", project, "--seconds", "6.5", "--no-audio", "-o", out}, 120000),
              QString());
    // The middle of each two-second colour.
    for (int i = 0; i < colours.size(); ++i) {
      // Gives 1, 3 and 5 s, which are the middles of 0–2, 2–4 and 4–6.
      const double at = 1.0 + 2.0 * i;
      const QImage frame = StillAt(out, at, Dir.filePath("still.png"));
      ASSERT_FALSE(frame.isNull());
      EXPECT_EQ(Classify(Average(frame, kVideoRect.center())), colours[i]) << "at " << at << " s";
      EXPECT_EQ(Classify(Average(frame, kVideoRect.topLeft() + QPoint(6, 6))), colours[i])
          << "at " << at << " s";
      // (60, 60) lies above and to the left of kVideoRect, so it must show the background.
      EXPECT_EQ(Classify(Average(frame, QPoint(60, 60))), QStringLiteral("board"));
    }
  }
}

// Three one-second clips in a repeating list; in 5 s the list plays red, blue, yellow, then starts
// again at red.
TEST_F(VideoCli, ARepeatedListOfThreeFilesIsRecordedOneTwoThreeOne) {
  const QString red = LosslessClip(Dir, "1.mkv", {"red"});
  const QString blue = LosslessClip(Dir, "2.mkv", {"blue"});
  const QString yellow = LosslessClip(Dir, "3.mkv", {"yellow"});
  ASSERT_FALSE(red.isEmpty() || blue.isEmpty() || yellow.isEmpty());
  const QString project = Dir.filePath("list.cyp");
  ASSERT_TRUE(WriteProgramme(project, {red, blue, yellow}, true));
  const QString out = Dir.filePath("list.wmv");
  ASSERT_EQ(RunCli({"record", project, "--seconds", "5", "--no-audio", "-o", out}, 120000),
            QString());
  // Writes ten frames per second as f001.png, f002.png and so on.
  ASSERT_TRUE(MediaProbe::Run(
      "ffmpeg", {"-v", "error", "-i", out, "-vf", "fps=10", Dir.filePath("f%03d.png")}, nullptr,
      nullptr, 120000));
  QStringList seen;
  // The zero-padded numbers make name order the same as time order.
  for (const QString& name : QDir(Dir.path()).entryList({"f*.png"}, QDir::Files, QDir::Name)) {
    const QImage frame = QImage(Dir.filePath(name)).convertToFormat(QImage::Format_RGB32);
    const QString now = Classify(Average(frame, kVideoRect.center()));
    // Frames with no near colour, or with the background (before the video shows), are left out.
    if (now.isEmpty() || now == QLatin1String("board")) continue;
    // Runs are collapsed: ten red frames then ten blue frames give "red blue".
    if (seen.isEmpty() || seen.last() != now) seen << now;
  }
  ASSERT_GE(seen.size(), 4) << seen.join(' ').toStdString();
  EXPECT_EQ(seen.mid(0, 4), (QStringList{"red", "blue", "yellow", "red"}))
      << seen.join(' ').toStdString();
}

}  // namespace
