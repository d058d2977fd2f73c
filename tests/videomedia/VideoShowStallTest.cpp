#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <algorithm>

#include "VideoFixtures.h"
#include "business/project/uConsoleProgramme.h"
#include "business/show/live/uVideoRecordControl.h"
#include "business/show/uShowAndDesignControl.h"
#include "business/show/uShowControl.h"
#include "business/show/uShowControlSetup.h"
#include "common/params/uSystemParameter.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/media/video/uDesignedMedia_Video.h"
#include "entity/media/video/uMediaObject_Video.h"
#include "entity/media/video/uTSVideo.h"
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"
#include "entity/programme/uScenePage.h"

using namespace videotest;

namespace {

// A show recorded in this process while its video is paused, played on,
// stopped and started again. The sampler must never wait for the video:
// the recording keeps its pace (every sample taken, the file as long as
// the show) whatever the player does.
class VideoShowStall : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TClips::Get().Ok) GTEST_SKIP() << "FFmpeg could not make the clips";
    TSystemParameter& settings = Programme.Settings;
    settings.VideoWidth = 320;
    settings.VideoHeight = 240;
    settings.DesignPanelWidth = 320;
    settings.DesignPanelHeight = 240;
    settings.VideoBitRate = 300000;
    settings.VideoFile = Dir.filePath("stall.wmv");
    Programme.Pages.InitPage();
    TScenePage& page = *Programme.Pages.CurrentDesignedPage;
    auto& board = static_cast<TMediaObject_WhiteBoard&>(*page.MediaObject_WhiteBoard);
    board.BackGroundColor = 0x008000;
    TDesignedObject& item =
        page.FDesignedObjectList->AddMedia(QStringLiteral("TMediaObject_Video"));
    Media = static_cast<TMediaObject_Video*>(item.MediaObject.get());
    Media->Left = 80;
    Media->Top = 60;
    Media->Width = 160;
    Media->Height = 120;
    Media->FrameBorderStyle = 0;
    Media->VideoFilesList.Add().VideoPath = TClips::Get().RedBlueYellow;
    Media->CreateDesignedMedia(0, false, false, true);
    Video = static_cast<TDesignedMedia_Video*>(Media->DesignedMedia.get());
    TShowControlSetup::ApplyVideoSizes(settings);
    TShowControlSetup::RegisterFrameMedia(Registry);
    TShowContext context = TShowControlSetup::ProgramContext(settings, Programme.Pages, Registry);
    context.SoundEnabled = false;
    TShowAndDesignControl::THooks hooks;
    hooks.ShowHint = [this](const QString& Text) { Hints << Text; };
    Show = std::make_unique<TShowAndDesignControl>(context, hooks);
    Programme.Pages.SetShowControl(Show.get());
    Show->OnShowStopFinsh = [this] { Finished = true; };
  }

  void TearDown() override {
    if (Show) Programme.Pages.SetShowControl(nullptr);
    Show.reset();
  }

  QTemporaryDir Dir;
  TNoSoundServer NoSound;
  TConsoleProgramme Programme;
  TVideoFrameMediaRegistry Registry;
  TMediaObject_Video* Media = nullptr;
  TDesignedMedia_Video* Video = nullptr;
  std::unique_ptr<TShowAndDesignControl> Show;
  QStringList Hints;
  bool Finished = false;
};

TEST_F(VideoShowStall, PausingAndStoppingTheVideoNeverHoldsUpTheRecording) {
  ASSERT_TRUE(Show->ShowStart()) << Hints.join('\n').toStdString();
  std::shared_ptr<TShowControl> pipeline = Show->RecordingShowControl();
  QElapsedTimer wall;
  wall.start();
  ASSERT_TRUE(WaitUntil([&] { return Video->TSVideo().IfStartPlaying(); }, 5000))
      << "the show did not start the video";
  // The show goes through phases of 1.5 s; each step at its moment while
  // the GUI thread runs. The sampler keeps one pace through all of them: a
  // wait on a paused or stopped video would show as a slow phase.
  const struct {
    const char* Phase;
    std::function<void()> Step;
  } steps[] = {
      {"playing", [] {}},
      {"paused", [&] { Video->Pause(); }},
      {"playing on", [&] { Video->Play_Direct(); }},
      {"stopped", [&] { Video->Stop(); }},
      {"playing again", [&] { Video->Play_Direct(); }},
      {"paused again", [&] { Video->Pause(); }},
  };
  constexpr int kPhaseMs = 1500;
  // The show's first second (the recorder and the player starting) is
  // slower on a busy machine; the phases are measured after it.
  Pass(1000);
  const qint64 startMs = wall.elapsed();
  const std::int64_t startSamples = pipeline->SamplesTaken();
  std::vector<double> rates;  // samples per second in each phase
  for (const auto& step : steps) {
    step.Step();
    const qint64 from = wall.elapsed();
    const std::int64_t before = pipeline->SamplesTaken();
    Pass(kPhaseMs);
    rates.push_back(1000.0 * double(pipeline->SamplesTaken() - before) /
                    double(wall.elapsed() - from));
  }
  const double wallMs = double(wall.elapsed() - startMs);
  const double shownMs = double(pipeline->Clock.Now()) / 10000.0;
  const std::int64_t samples = pipeline->SamplesTaken();
  const double totalWallMs = double(wall.elapsed());
  Show->ShowStop();
  ASSERT_TRUE(WaitUntil([&] { return Finished; }, 60000));
  EXPECT_TRUE(Show->LastStopError().isEmpty()) << Show->LastStopError().toStdString();

  std::vector<double> sorted = rates;
  std::sort(sorted.begin(), sorted.end());
  const double pace = sorted[sorted.size() / 2];
  ASSERT_GT(pace, 1000.0 / 30.0 * 0.75) << "the sampler is far below its 30 ms period";
  for (std::size_t i = 0; i < rates.size(); ++i)
    EXPECT_NEAR(rates[i], pace, pace * 0.05) << steps[i].Phase;
  // Frames and duration against the wall clock.
  EXPECT_NEAR(double(samples - startSamples), wallMs * pace / 1000.0,
              wallMs * pace / 1000.0 * 0.05);
  EXPECT_NEAR(shownMs, totalWallMs, totalWallMs * 0.05);
  // The file is as long as the show and holds every sample.
  double duration = 0;
  double start = 0;
  const auto streams = MediaProbe::Streams(Programme.Settings.VideoFile, &duration, &start);
  ASSERT_FALSE(streams.empty());
  EXPECT_NEAR((duration - start) * 1000.0, shownMs, shownMs * 0.05);
  // Every sampled frame went on to the recorder (the writer then keeps one
  // picture for each slot of its own frame rate).
  const TVideoRecordControl& recorder = pipeline->VideoRecordControl;
  EXPECT_NEAR(double(recorder.FrameIndex()), double(samples), double(samples) * 0.05);
  EXPECT_EQ(recorder.FramesSkipped(), 0);
  EXPECT_TRUE(MediaProbe::DecodeErrors(Programme.Settings.VideoFile).isEmpty());
}

}  // namespace
