// The sound spectrum: the bands a tone lights, the fall of a band that has
// gone silent, the columns drawn for given values and sizes, and the
// spectrum media sampled into frames.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "MusicProgramme.h"
#include "common/components/sound/uACSSoundSpectrum.h"
#include "common/components/sound/uSoundSpectrumAnalyser.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/media/soundspectrum/uDesignedMedia_SoundSpectrum.h"
#include "entity/media/soundspectrum/uMediaObject_SoundSpectrum.h"
#include "entity/media/soundspectrum/uVideoFrameMedia__SoundSpectrum.h"

namespace {

// Tones are made and analysers built at the spectrum's own rate, so a band looked up here matches
// the band the source fills.
constexpr int kRate = TACSSoundSpectrum::SampleRate;

// Interleaved stereo: a sine of Frequency at Amplitude (1 = full scale) on
// the channels asked for, silence on the others.
std::vector<std::int16_t> Tone(double Frequency, double Amplitude, int Frames, bool Left = true,
                               bool Right = true) {
  // Interleaved left and right; kRate / 2 frames is half a second.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(Frames) * 2);
  for (int i = 0; i < Frames; ++i) {
    // Amplitude 1 peaks at ±32767, and lround rounds each value to the nearest integer.
    const auto v = static_cast<std::int16_t>(
        std::lround(32767 * Amplitude * std::sin(2 * std::numbers::pi * Frequency * i / kRate)));
    samples[2 * i] = Left ? v : 0;
    samples[2 * i + 1] = Right ? v : 0;
  }
  return samples;
}

void Push(TACSSoundSpectrum& Source, const std::vector<std::int16_t>& Samples) {
  // Push counts frames, so the sample count is halved.
  Source.Push(Samples.data(), static_cast<int>(Samples.size() / 2));
}

// The count argument is the last index written, so 31 fills all 32 values; the test below shows
// that 40 writes indices up to 40.
std::array<double, 32> Read(TACSSoundSpectrum& Source) {
  std::array<double, 32> values{};
  Source.GetRealtimeSpectrumData(values.data(), 31);
  return values;
}

}  // namespace

// Each case is half a second of tone. Its band must lie within 1.5 of Value, bands two or more
// away must be exactly 0, and a direct neighbour may pick up leakage. The values drop by about
// 13.3 for each tenfold fall in amplitude: 1.0 gives 40, 0.1 gives 26.7 and 0.01 gives 13.3. The
// analyser is built only to map a frequency to its band.
TEST(SoundSpectrumBands, AToneLightsItsOwnBandAndSilenceLightsNone) {
  const struct {
    double Frequency;
    double Amplitude;
    double Value;  // on the 0 to 40 scale
  } cases[] = {
      {300, 1.0, 40}, {1000, 0.5, 36}, {1000, 0.1, 26.7}, {5000, 0.01, 13.3}, {9000, 0.25, 32},
  };
  for (const auto& c : cases) {
    TACSSoundSpectrum source;
    Push(source, Tone(c.Frequency, c.Amplitude, kRate / 2));
    const std::array<double, 32> bands = Read(source);
    TSoundSpectrumAnalyser analyser(kRate, 2);
    const int band = analyser.BandOf(c.Frequency);
    SCOPED_TRACE(testing::Message() << c.Frequency << " Hz in band " << band);
    EXPECT_NEAR(bands[band], c.Value, 1.5);
    for (int i = 0; i < 32; ++i)
      if (std::abs(i - band) >= 2) EXPECT_EQ(bands[i], 0) << "band " << i;
    const std::array<double, 2> level = source.GetRealtimeLevel();
    EXPECT_NEAR(level[0], TSoundSpectrumAnalyser::ValueOf(c.Amplitude), 0.5);
  }
  TACSSoundSpectrum silent;
  Push(silent, Tone(1000, 0, kRate));
  for (double v : Read(silent)) EXPECT_EQ(v, 0);
  EXPECT_EQ(silent.GetRealtimeLevel(), (std::array<double, 2>{0, 0}));
}

TEST(SoundSpectrumBands, ASilentBandFallsBySixteenPerReadingAndTheMetersAsWell) {
  TACSSoundSpectrum source;
  // A tone on the left channel only.
  Push(source, Tone(300, 1.0, kRate / 2, true, false));
  const int band = TSoundSpectrumAnalyser(kRate, 2).BandOf(300);
  // Mono to the analyser: the left channel alone is half the sum.
  const double loud = Read(source)[band];
  EXPECT_NEAR(loud, TSoundSpectrumAnalyser::ValueOf(0.5), 1.0);
  const std::array<double, 2> level = source.GetRealtimeLevel();
  // Each channel has its own meter: the left is full at 40, the right stays 0.
  EXPECT_NEAR(level[0], 40, 0.1);
  EXPECT_EQ(level[1], 0);
  Push(source, Tone(300, 0, kRate / 2));
  // After silence, each read lowers the band by 16, stopping at 0: a loud value near 36 reads 20,
  // then 4, then 0.
  for (double expected : {loud - 16, loud - 32, 0.0, 0.0})
    EXPECT_NEAR(Read(source)[band], std::max(expected, 0.0), 1e-9);
  // The meter falls the same way on each call of its own, from 40 to 24, then 8, then 0.
  EXPECT_NEAR(source.GetRealtimeLevel()[0], 24, 0.1);
  EXPECT_NEAR(source.GetRealtimeLevel()[0], 8, 0.1);
  EXPECT_EQ(source.GetRealtimeLevel()[0], 0);
}

TEST(SoundSpectrumBands, AReaderAskingForMoreThanTheBandsGetsZerosAndNothingPastItsValues) {
  TACSSoundSpectrum source;
  Push(source, Tone(9000, 1.0, kRate / 2));
  std::vector<double> values(48, -1.0);
  source.GetRealtimeSpectrumData(values.data(), 40);
  // Asking past the 32 bands zeroes indices 32 to 40, and everything past index 40 must keep its
  // -1.
  for (int i = 32; i <= 40; ++i) EXPECT_EQ(values[i], 0) << i;
  for (int i = 41; i < 48; ++i) EXPECT_EQ(values[i], -1.0) << i;
  // A negative count and a null buffer only have to return.
  source.GetRealtimeSpectrumData(values.data(), -1);
  source.GetRealtimeSpectrumData(nullptr, 31);
}

TEST(SoundSpectrumColumns, ColumnsFollowTheBandsAndSizesOfNothingDrawNothing) {
  using TP = TTSACSSoundSpectrum::TParameters;
  const TTSACSSoundSpectrum::TValues sample = TTSACSSoundSpectrum::DefaultSpectrum();
  TTSACSSoundSpectrum::TValues zero{};
  TTSACSSoundSpectrum::TValues full;
  full.fill(40);
  const struct {
    QRect R;
    TP P;
    const TTSACSSoundSpectrum::TValues* Values;
    std::vector<int> Lit;
  } cases[] = {
      // 38 x 45, rectangles 7 x 6 with gaps of 3: 4 columns, 5 rows.
      {QRect(10, 10, 38, 45), TP{0x00FF00, 6, 7, 3}, &sample, {5, 4, 4, 3}},
      {QRect(10, 10, 38, 45), TP{0x00FF00, 6, 7, 3}, &zero, {1, 1, 1, 1}},
      {QRect(0, 0, 38, 45), TP{0x00FF00, 0, 7, 3}, &sample, {}},
      {QRect(0, 0, 38, 45), TP{0x00FF00, 6, 0, 0}, &sample, {}},
      {QRect(0, 0, 38, 45), TP{0x00FF00, 0, 0, 0}, &sample, {}},
      {QRect(0, 0, 0, 45), TP{0x00FF00, 6, 7, 3}, &sample, {}},
      {QRect(0, 0, 38, 0), TP{0x00FF00, 6, 7, 3}, &sample, {}},
      // A negative gap counts as none.
      {QRect(0, 0, 21, 12), TP{0x00FF00, 6, 7, -5}, &full, {2, 2, 2}},
      {QRect(0, 0, 20, 20), TP{0x00FF00, 2147483647, 2147483647, 2147483647}, &full, {}},
  };
  for (const auto& c : cases) {
    // GetDrawPoint gives the number of lit rectangles in each column. With width 38, rectangles 7
    // wide and gaps of 3 make 4 columns (4 × 7 + 3 × 3 = 37). Values of zero still light one
    // rectangle per column, while a zero rectangle size or an empty area gives no columns. Sizes
    // of 2147483647 must give none rather than fail.
    const std::vector<int> lit = TTSACSSoundSpectrum::GetDrawPoint(c.R, *c.Values, c.P);
    EXPECT_EQ(lit, c.Lit) << c.R.width() << "x" << c.R.height();
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::black);
    // Drawing runs for every case, the degenerate sizes included; only its completing is required.
    TTSACSSoundSpectrum::DrawSpectrum(image, c.R, *c.Values, c.P);
  }
  // Wider than the bands: the columns past them show their minimum.
  const std::vector<int> wide =
      TTSACSSoundSpectrum::GetDrawPoint(QRect(0, 0, 1000, 45), full, TP{0x00FF00, 6, 7, 3});
  // 100 columns is as many 7-wide rectangles with gaps of 3 as fit in 1000: 100 × 7 + 99 × 3 =
  // 997.
  ASSERT_EQ(wide.size(), 100u);
  EXPECT_EQ(wide[31], 5);
  for (std::size_t i = 32; i < wide.size(); ++i) EXPECT_EQ(wide[i], 1) << i;
}

TEST(SoundSpectrumColumns, TheColumnsGrowUpFromTheBottomInThePointColour) {
  QImage image(60, 60, QImage::Format_RGB32);
  image.fill(Qt::black);
  TTSACSSoundSpectrum::TValues values{};
  values[0] = 40;
  // The point colour has red in its low byte, so 0x0000FF draws pure red.
  TTSACSSoundSpectrum::DrawSpectrum(image, QRect(10, 10, 38, 45), values,
                                    {0x0000FF /* red */, 6, 7, 3});
  // Column 0, bottom rectangle: x 10..16, y 49..54; the fifth: y 13..18.
  EXPECT_EQ(image.pixelColor(10, 54), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(16, 49), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(13, 13), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(13, 12), QColor(Qt::black));  // above the fifth
  EXPECT_EQ(image.pixelColor(13, 47), QColor(Qt::black));  // a gap
  // Column 1 starts at x 20, after column 0's 7 pixels and a gap of 3. Its value of 0 still lights
  // the bottom rectangle.
  EXPECT_EQ(image.pixelColor(20, 54), QColor(255, 0, 0));  // column 1's minimum
  EXPECT_EQ(image.pixelColor(20, 47), QColor(Qt::black));
}

namespace {

// A spectrum of 32 columns (rectangles 7 x 6, gaps of 3) and 5 rows.
class SpectrumMedia : public ::testing::Test {
 protected:
  // 32 × 7 + 31 × 3 = 317, exactly 32 columns with no spare pixels; 45 high holds 5 rows of 6 with
  // gaps of 3.
  static constexpr int kWidth = 32 * 10 - 3;
  static constexpr int kHeight = 45;
  void SetUp() override {
    // The media reads the page manager's spectrum, so the test feeds the media through Source.
    Programme.Pages->SoundSpectrum = &Source;
    TDesignedObject& item =
        Programme.Page(0).FDesignedObjectList->AddMedia("TMediaObject_SoundSpectrum");
    Model = static_cast<TMediaObject_SoundSpectrum*>(item.MediaObject.get());
    Model->Left = 20;
    Model->Top = 30;
    Model->Width = kWidth;
    Model->Height = kHeight;
    // With no border, the drawn area begins at the media's corner (20, 30), where Columns probes.
    Model->FrameBorderWidth = 0;
    Model->CreateDesignedMedia(0, false, false, false);
    Designed = static_cast<TDesignedMedia_SoundSpectrum*>(Model->DesignedMedia.get());
    // What the clipping pass gives a media nothing covers.
    Designed->ClipRgn = Designed->GetDrawRgn();
  }
  // Clears the manager's pointer to Source before the fixture's members are destroyed.
  void TearDown() override { Programme.Pages->SoundSpectrum = nullptr; }
  // The rectangles each column shows in a frame the media is rendered into.
  std::vector<int> Columns() {
    TVideoFrameMedia__SoundSpectrum snapshot;
    Designed->Sample(snapshot);
    QImage frame(400, 120, QImage::Format_RGB32);
    frame.fill(Qt::black);
    snapshot.Render(frame);
    std::vector<int> columns;
    for (int c = 0; c < 32; ++c) {
      int lit = 0;
      for (int r = 0; r < 5; ++r)
        lit += frame.pixelColor(20 + c * 10 + 3, 30 + kHeight - 1 - r * 9 - 3) == QColor(0, 255, 0);
      columns.push_back(lit);
    }
    return columns;
  }

  TACSSoundSpectrum Source;
  TMusicProgramme Programme;
  TMediaObject_SoundSpectrum* Model = nullptr;
  TDesignedMedia_SoundSpectrum* Designed = nullptr;
};

}  // namespace

TEST_F(SpectrumMedia, FramesShowTheSamplePictureWithoutAShowAndTheLiveBandsInOne) {
  const QRect area(0, 0, kWidth, kHeight);
  EXPECT_EQ(Columns(), TTSACSSoundSpectrum::GetDrawPoint(
                           area, TTSACSSoundSpectrum::DefaultSpectrum(), {0x00FF00, 6, 7, 3}));
  Programme.Show.State = TPlayState::Playing;
  Designed->Play();
  // Silence: every column its one minimum rectangle.
  EXPECT_EQ(Columns(), std::vector<int>(32, 1));
  Push(Source, Tone(1000, 1.0, kRate / 2));
  Designed->RefreshMedia();
  const int band = TSoundSpectrumAnalyser(kRate, 2).BandOf(1000);
  std::vector<int> lit = Columns();
  // A full 40 lights all 5 rows of the tone's band.
  EXPECT_EQ(lit[band], 5);
  for (int c = 0; c < 32; ++c)
    if (std::abs(c - band) >= 2) EXPECT_EQ(lit[c], 1) << c;
  // The values are read again only once the period has passed.
  Push(Source, Tone(1000, 0, kRate / 2));
  // Sampled again at once, the cached 40 still shows.
  EXPECT_EQ(Columns()[band], 5);
  std::this_thread::sleep_for(
      std::chrono::milliseconds(TDesignedMedia_SoundSpectrum::PlayingRefreshMs + 20));
  // 40 fell to 24: four rectangles.
  EXPECT_EQ(Columns()[band], 4);
  // After the show the sample picture again.
  Programme.Show.State = TPlayState::Stopped;
  Designed->Stop();
  EXPECT_EQ(Columns(), TTSACSSoundSpectrum::GetDrawPoint(
                           area, TTSACSSoundSpectrum::DefaultSpectrum(), {0x00FF00, 6, 7, 3}));
}

TEST_F(SpectrumMedia, SamplingGoesOnWhileTheListenerIsFedStoppedAndStartedElsewhere) {
  Programme.Show.State = TPlayState::Playing;
  Designed->Play();
  std::atomic<bool> done{false};
  // The feeder pushes and stops the source in a loop while this thread samples. done is atomic
  // because both threads use it.
  std::thread feeder([&] {
    const std::vector<std::int16_t> tone = Tone(440, 0.5, 1024);
    while (!done) {
      Push(Source, tone);
      Source.SafeStop();
    }
  });
  int samples = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
  while (std::chrono::steady_clock::now() < until) {
    TVideoFrameMedia__SoundSpectrum snapshot;
    Designed->Sample(snapshot);
    ++samples;
  }
  done = true;
  // The thread is joined before Source goes out of scope with the fixture.
  feeder.join();
  // More than ten frames in 600 ms show that sampling was never held up for long by the feeder.
  EXPECT_GT(samples, 10);
}

TEST(SoundListener, NothingIsWrittenBesideTheProgramOrInTheWorkingFolder) {
  const QStringList places = {QCoreApplication::applicationDirPath(), QDir::currentPath()};
  std::vector<QStringList> before;
  // Lists the files beside the program and in the working folder before recording.
  for (const QString& place : places) before.push_back(QDir(place).entryList(QDir::Files));
  {
    TACSSoundSpectrum source;
    // With or without a sound server: either way nothing is kept.
    source.StartRecord();
    Push(source, Tone(440, 0.5, kRate / 4));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The block ends right after SafeStop, so the source is destroyed before the folders are
    // compared.
    source.SafeStop();
  }
  for (std::size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(QDir(places[i]).entryList(QDir::Files), before[i]) << places[i].toStdString();
    // Beyond an unchanged listing, a file named ts.wav must not exist in either place.
    EXPECT_FALSE(QDir(places[i]).exists("ts.wav"));
  }
}
