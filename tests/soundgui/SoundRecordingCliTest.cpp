// A recording made by the command line of a page with background music and
// a sound spectrum, on a private sound server whose output's monitor is the
// microphone: the music is heard in the recording and the spectrum lights
// the music's band in its pictures. Nothing is left beside the program.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "ProgrammeFile.h"
#include "ChildProcess.h"
#include "MediaProbe.h"
#include "PrivatePulseAudio.h"
#include "SoundFixtures.h"
#include "common/components/sound/uSoundSpectrumAnalyser.h"
#include "common/params/uSystemParameter.h"
#include "entity/media/backgroundmusic/uMediaObject_BackgroundMusic.h"
#include "entity/media/soundspectrum/uMediaObject_SoundSpectrum.h"
#include "entity/programme/pagemedia/uPageMedia.h"
#include "entity/programme/uScenePage.h"

namespace {

constexpr int kToneHz = 1000;
// 32 columns of 7 x 6 rectangles with gaps of 3, five rows.
const QRect kSpectrum(40, 200, 317, 45);

bool WriteProgramme(const QString& File, const QString& Music) {
  return WriteOnePageProgramme(File, 0x000000, [&](TScenePage& Page) {
    auto& music = static_cast<TMediaObject_BackgroundMusic&>(
        *Page.PageMedia->FPageMedia_Sound.MediaObject_BackgroundMusic());
    music.BackgroundMusicList.LoadSoundFiles({Music});
    auto& spectrum = AddPageMedia<TMediaObject_SoundSpectrum>(Page, "TMediaObject_SoundSpectrum",
                                                              kSpectrum);
    spectrum.PointColor = 0x0000FF;  // red
  });
}

// How many rectangles each column of the spectrum shows.
std::vector<int> Columns(const QImage& Frame) {
  std::vector<int> columns;
  for (int c = 0; c < 32; ++c) {
    int lit = 0;
    for (int r = 0; r < 5; ++r) {
      const QColor p =
          Frame.pixelColor(kSpectrum.left() + c * 10 + 3, kSpectrum.bottom() - r * 9 - 3);
      lit += p.red() > 150 && p.green() < 100 && p.blue() < 100;
    }
    columns.push_back(lit);
  }
  return columns;
}

}  // namespace

TEST(SoundRecordingCli, TheMusicIsHeardAndTheSpectrumShowsItsBand) {
  if (const QString m = MediaProbe::MissingTools({"ffmpeg", "ffprobe"}); !m.isEmpty())
    GTEST_SKIP() << m.toStdString();
  TPrivatePulseAudio pulse;
  QString why;
  if (!pulse.Start(&why)) GTEST_SKIP() << why.toStdString();
  TToneFiles tones;
  // At -1 dB, -9.7 dB after the music's own level of 4500: a band value of
  // about 34, four rectangles of five.
  const QString music = tones.MakeAt("music.wav", kToneHz, 30, 0.9);
  ASSERT_FALSE(music.isEmpty());
  QTemporaryDir dir;
  const QString project = dir.filePath("sound.cyp");
  ASSERT_TRUE(WriteProgramme(project, music));
  const QString cliDir = QFileInfo(CADMYRA_CLI_PATH).absolutePath();
  const QStringList besideBefore = QDir(cliDir).entryList(QDir::Files);

  const QString out = dir.filePath("sound.wmv");
  TChildProcess cli;
  ASSERT_TRUE(cli.Start(CADMYRA_CLI_PATH, {"record", project, "--seconds", "6", "-o", out}));
  ASSERT_TRUE(cli.WaitFinished(120000));
  ASSERT_EQ(cli.ExitCode(), 0) << cli.StandardError.toStdString();

  bool audio = false, video = false;
  for (const auto& stream : MediaProbe::Streams(out)) {
    audio = audio || stream.Type == "audio";
    video = video || stream.Type == "video";
  }
  EXPECT_TRUE(audio);
  EXPECT_TRUE(video);
  const std::vector<std::int16_t> sound = MediaProbe::DecodeAudio(out, 16000);
  EXPECT_GE(MediaProbe::SecondsWithTone(sound, 16000, kToneHz), 3);

  ASSERT_TRUE(MediaProbe::Run("ffmpeg",
                              {"-v", "error", "-i", out, "-vf", "fps=2", dir.filePath("s%03d.png")},
                              nullptr, nullptr, 120000));
  const QStringList stills = QDir(dir.path()).entryList({"s*.png"}, QDir::Files, QDir::Name);
  ASSERT_GE(stills.size(), 8);
  const int band = TSoundSpectrumAnalyser(22050, 2).BandOf(kToneHz);
  int showing = 0;
  QStringList seen;  // each still's columns, for the failure message
  for (const QString& name : stills.mid(4)) {
    const std::vector<int> lit =
        Columns(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
    QString row;
    for (int v : lit) row += QString::number(v);
    seen << row;
    // The music's band stands high; those far from it show their minimum.
    if (lit[band] >= 3 && lit[2] == 1 && lit[30] == 1) ++showing;
  }
  EXPECT_GE(showing, int(stills.size() - 4) / 2)
      << "band " << band << ": " << seen.join(' ').toStdString();
  EXPECT_EQ(QDir(cliDir).entryList(QDir::Files), besideBefore);
  EXPECT_FALSE(QDir(cliDir).exists("ts.wav"));
}
