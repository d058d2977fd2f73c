/*
 * Records real shows end to end through TShowAndDesignControl and inspects the written files with
 * MediaProbe, which needs ffprobe and ffmpeg. The fixture gives the control a 160×120 page whose
 * one media changes colour every frame and a frame registry that knows that media's snapshot
 * class. It also gives it callbacks that read the page and the publishing port from fixture fields
 * when they are called. Each show runs through RecordFor: start, wait, stop, then wait for
 * OnShowStopFinsh to raise Finished.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "MediaProbe.h"
#include "ShowFakes.h"
#include "TestPorts.h"
#include "business/show/uShowAndDesignControl.h"
#include "business/show/uShowControl.h"
#include "common/params/uSystemParameter.h"

using namespace showtest;
using Control = TShowAndDesignControl;

namespace {

// Real recording pipelines over a page of one changing colour, without
// sound (the recorder suite covers the microphone).
class RecordingShow : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = MediaProbe::MissingTools({"ffprobe", "ffmpeg"});
    // Skip rather than fail, since without the tools no file can be checked.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    // The recorded size equals the fill page's rectangle, so the media covers the whole frame.
    Settings.RealVideoWidth = 160;
    Settings.RealVideoHeight = 120;
    Settings.VideoBitRate = 300000;
    Settings.MaxUsers = 2;
    Settings.VideoFile = Dir.filePath("show.wmv");
    RegisterFill(Registry);
    TShowContext context;
    context.SystemParameter = &Settings;
    context.ScenePage = &Pages;
    context.CurrentSampledPage = [this] { return &Page; };
    context.FrameMediaRegistry = &Registry;
    // The lambda reads Port when it is called, so changing Port before ShowStart changes what the
    // next show publishes on; 0 is used for every show expected to start.
    context.PublishPort = [this] { return Port; };
    context.SoundEnabled = false;
    Control::THooks hooks;
    hooks.ShowHint = [this](const QString& hint) { Hints << hint; };
    Show = std::make_unique<Control>(context, hooks);
    Show->OnShowStopFinsh = [this] { ++Finished; };
  }

  // Runs a show of about aMs and stops it; false when it did not finish.
  bool RecordFor(int aMs) {
    if (!Show->ShowStart()) return false;
    // A condition that never holds makes WaitUntil just run queued calls for aMs.
    WaitUntil([] { return false; }, aMs);
    // The count is taken before stopping, so only this stop's completion ends the wait.
    const int finished = Finished;
    Show->ShowStop();
    return WaitUntil([&] { return Finished > finished; }, 60000);
  }

  static int VideoFrames(const QString& file) {
    int count = 0;
    for (const auto& frame : MediaProbe::Frames(file))
      if (frame.Type == QLatin1String("video")) ++count;
    return count;
  }

  QTemporaryDir Dir;
  TSystemParameter Settings;
  TFakeScenePage Pages;
  TFillPage Page{QRect(0, 0, 160, 120)};
  TVideoFrameMediaRegistry Registry;
  int Port = 0;
  std::unique_ptr<Control> Show;
  QStringList Hints;
  int Finished = 0;
};

TEST_F(RecordingShow, ShortShowsKeepTheirVideoAndEachGetsAFreshPipeline) {
  // A one-second show ends before the output's pre-roll is reached: its
  // frames reach the file only because the stop hands them over.
  ASSERT_TRUE(RecordFor(1000)) << Hints.join('\n').toStdString();
  EXPECT_TRUE(Hints.isEmpty()) << Hints.join('\n').toStdString();
  EXPECT_TRUE(Show->LastStopError().isEmpty()) << Show->LastStopError().toStdString();
  EXPECT_EQ(Show->PlayState(), TPlayState::Stopped);
  // The first file's name is kept here because the setting moves to a new file for the second
  // show.
  const QString first = Settings.VideoFile;
  double duration = 0;
  const auto streams = MediaProbe::Streams(first, &duration);
  // Two streams, of which the loop below requires exactly one to be video.
  ASSERT_EQ(streams.size(), 2u);
  int video = 0;
  for (const auto& stream : streams)
    if (stream.Type == QLatin1String("video")) {
      ++video;
      EXPECT_EQ(stream.Codec, QStringLiteral("wmv2"));
      EXPECT_EQ(stream.Width, 160);
      EXPECT_EQ(stream.Height, 120);
    }
  EXPECT_EQ(video, 1);
  EXPECT_GE(VideoFrames(first), 20);
  EXPECT_TRUE(MediaProbe::DecodeErrors(first).isEmpty());
  // The page was played, stopped and reset once each, in that order.
  EXPECT_EQ(Pages.Calls, (QStringList{"Play", "Stop", "Reset"}));

  // The next show runs on new threads into its own file.
  const TShowControl* before = Show->RecordingShowControl().get();
  Settings.VideoFile = Dir.filePath("second.wmv");
  ASSERT_TRUE(RecordFor(2500));
  EXPECT_NE(Show->RecordingShowControl().get(), before);
  EXPECT_GE(VideoFrames(Settings.VideoFile), 50);
  EXPECT_TRUE(MediaProbe::DecodeErrors(Settings.VideoFile).isEmpty());
  // The second show left the first file in place and not empty.
  EXPECT_GT(QFileInfo(first).size(), 0);
}

TEST_F(RecordingShow, RecorderThatCannotStartLeavesTheShowStopped) {
  // Holds a port taken, for the case that publishes on it.
  TPortHolder busy;
  struct TCase {
    const char* Name;
    QString File;
    int Port;
  };
  const TCase cases[] = {
      {"file in a missing folder", Dir.filePath("no/such/folder/show.wmv"), 0},
      {"publishing port in use", Dir.filePath("port.wmv"), busy.Port},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Hints.clear();
    Settings.VideoFile = c.File;
    Port = c.Port;
    // Each cause must fail the start with one non-empty hint and leave the control stopped with
    // its stopping event set. The recorder must be idle, the page untouched, and no stop-finished
    // call made.
    EXPECT_FALSE(Show->ShowStart());
    ASSERT_EQ(Hints.size(), 1);
    EXPECT_FALSE(Hints.first().isEmpty());
    EXPECT_EQ(Show->PlayState(), TPlayState::Stopped);
    EXPECT_TRUE(Show->StoppingEvent->IsSet());
    EXPECT_FALSE(Show->RecordingShowControl()->VideoRecordControl.IsPlaying());
    EXPECT_TRUE(Pages.Calls.isEmpty()) << "the page was started for a failed show";
    EXPECT_EQ(Finished, 0);
  }
  // After the loop Hints holds the port case's message, which must name the port.
  EXPECT_TRUE(Hints.first().contains(QString::number(busy.Port)));
  // The same control records once the cause is gone.
  Port = 0;
  Settings.VideoFile = Dir.filePath("fine.wmv");
  ASSERT_TRUE(RecordFor(300));
  EXPECT_TRUE(QFileInfo(Settings.VideoFile).size() > 0);
}

}  // namespace
