// The background music played through the player core to a private sound
// server: heard on the sink's monitor, at the level's volume, in the list's
// order, and telling once of a file it cannot play.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "MusicProgramme.h"
#include "PrivatePulseAudio.h"
#include "SoundFixtures.h"
#include "entity/media/backgroundmusic/uTSSound_Player.h"
#include "platform/audio/uPulseAudioCapture.h"

namespace {

// What the sink's monitor hears, mono at 48 kHz.
class TMonitor {
 public:
  // Captures mono at 48 kHz. Each callback appends its frames under FLock, since Take may touch
  // FSamples at the same time. The result says whether the capture started.
  bool Start() {
    return FCapture
        .Start(48000, 1,
               [this](const std::int16_t* samples, int frames,
                      TPulseAudioCapture::TClock::time_point) {
                 std::lock_guard lock(FLock);
                 FSamples.insert(FSamples.end(), samples, samples + frames);
               })
        .Ok();
  }
  // Swaps the buffer out, so each call returns only what arrived since the last Take and leaves
  // the callback an empty buffer.
  std::vector<std::int16_t> Take() {
    std::lock_guard lock(FLock);
    std::vector<std::int16_t> taken;
    taken.swap(FSamples);
    return taken;
  }

 private:
  std::mutex FLock;
  std::vector<std::int16_t> FSamples;
  // Declared last, so it is destroyed before the buffer and the lock its callback uses.
  TPulseAudioCapture FCapture;
};

// The playback stream's volume in dB as the server lists it.
double ServerDb(TPrivatePulseAudio& Pulse, int Index) {
  // Splits pactl's listing into one block per stream. A block belongs to Index only if it starts
  // with that number and a newline, so 1 does not match 12. The regex takes the figure after the
  // second slash of the first Volume line, e.g. "/ -8.67 dB" gives -8.67.
  const QString all = QString::fromUtf8(Pulse.Pactl({"list", "sink-inputs"}));
  for (const QString& block : all.split(QStringLiteral("Sink Input #"))) {
    if (!block.startsWith(QString::number(Index) + '\n')) continue;
    const auto db = QRegularExpression(R"(Volume:[^/]*/[^/]*/\s*(-?[\d.]+|-inf) dB)").match(block);
    // -inf becomes -1e9, the value the muted cases expect.
    if (db.hasMatch()) return db.captured(1) == "-inf" ? -1e9 : db.captured(1).toDouble();
  }
  // 1e9 when the stream is not listed; it is far from any expected dB, so a wait keeps failing
  // rather than matching by chance.
  return 1e9;
}

class BackgroundMusicPlay : public ::testing::Test {
 protected:
  // Skips rather than fails when ffmpeg is missing or the private sound server cannot start; why
  // carries the server's reason.
  void SetUp() override {
    const QString missing = MediaProbe::MissingTools({"ffmpeg"});
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    QString why;
    if (!Pulse.Start(&why)) GTEST_SKIP() << why.toStdString();
  }
  // Every file SoundPath became, in order, while Done does not hold.
  QStringList Follow(TTSSound& Sound, const std::function<bool(const QStringList&)>& Done,
                     int TimeoutMs) {
    // Begins with the path already set. A new entry is added only when the path differs from the
    // last one seen, so a file coming round again is recorded again. The list is returned even on
    // timeout.
    QStringList seen{Sound.SoundPath};
    WaitUntil(
        [&] {
          if (Sound.SoundPath != seen.back()) seen << Sound.SoundPath;
          return Done(seen);
        },
        TimeoutMs);
    return seen;
  }

  // Members are destroyed in reverse order: the programme and its players first, then the tone
  // files, then the sound server.
  TPrivatePulseAudio Pulse;
  TToneFiles Tones;
  TMusicProgramme Programme;
};

}  // namespace

TEST_F(BackgroundMusicPlay, TheMusicsToneIsHeardOnTheSinksMonitorAndSilenceBeforeIt) {
  const QString tone = Tones.Make("tone.wav", 1000, 4);
  ASSERT_FALSE(tone.isEmpty());
  TMonitor monitor;
  ASSERT_TRUE(monitor.Start());
  // The monitor starts before any file is set, so the samples taken as before cover the idle sink.
  Programme.SetFiles(0, {tone});
  QThread::msleep(400);
  // A wait whose condition never holds simply runs the event loop for 300 ms.
  WaitUntil([] { return false; }, 300);
  const std::vector<std::int16_t> before = monitor.Take();
  // 10000 is the full level, 0 dB on the level scale.
  Programme.Designed(0).SetSoundLevel(10000);
  Programme.Designed(0).Play_Direct();
  ASSERT_TRUE(WaitUntil([&] { return Programme.Playing(0); }, 5000));
  // A slow machine hears the monitor late, so gather a second of sound from
  // where it begins rather than waiting a fixed time; the tone lasts four.
  std::vector<std::int16_t> during;
  WaitUntil(
      [&] {
        const std::vector<std::int16_t> more = monitor.Take();
        during.insert(during.end(), more.begin(), more.end());
        // Drops everything before the first sample of magnitude 64 or more, so the kept second
        // begins at the tone's onset; later inserts add after it.
        during.erase(during.begin(), std::find_if(during.begin(), during.end(),
                                                  [](std::int16_t s) { return std::abs(s) >= 64; }));
        // 48000 samples is one second at 48 kHz.
        return during.size() >= 48000u;
      },
      10000);
  ASSERT_GE(during.size(), 48000u);
  during.resize(48000u);
  EXPECT_GT(MediaProbe::ToneShare(during, 48000, 1000), 0.8);
  long long energy = 0;
  for (std::int16_t s : before) energy += std::abs(s);
  // The idle capture's mean absolute sample must stay below 5; an empty capture counts as silent.
  EXPECT_LT(before.empty() ? 0 : energy / static_cast<long long>(before.size()), 5);
}

TEST_F(BackgroundMusicPlay, TheLevelSetsTheStreamsVolumeOnTheLevelScaleAndStaysWithinIt) {
  const QString tone = Tones.Make("tone.wav", 500, 5);
  ASSERT_FALSE(tone.isEmpty());
  Programme.SetFiles(0, {tone});
  TDesignedMedia_BackgroundMusic& music = Programme.Designed(0);
  music.Play_Direct();
  TTSSound& sound = *music.TSSound();
  // The stream has a server index of 0 or more only once the player exists and is connected.
  ASSERT_TRUE(
      WaitUntil([&] { return sound.Player() && sound.Player()->SoundServerIndex() >= 0; }, 5000));
  const int index = sound.Player()->SoundServerIndex();
  // The player starts at 4500: -8.67 dB.
  EXPECT_TRUE(WaitUntil([&] { return std::abs(ServerDb(Pulse, index) + 8.67) < 0.02; }, 3000))
      << ServerDb(Pulse, index);
  const struct {
    long long Level;
    double Db;
  } cases[] = {{2500, -15.05}, {10000, 0.0}, {123456, 0.0}, {-3, -1e9}, {0, -1e9}};
  for (const auto& c : cases) {
    music.SetSoundLevel(c.Level);
    EXPECT_TRUE(WaitUntil([&] { return std::abs(ServerDb(Pulse, index) - c.Db) < 0.02; }, 3000))
        << c.Level << ": " << ServerDb(Pulse, index);
    // Whatever level was asked for, the stored level must stay between 0 and 10000.
    EXPECT_GE(sound.SoundLevel, 0);
    EXPECT_LE(sound.SoundLevel, 10000);
  }
}

TEST_F(BackgroundMusicPlay, WithRepeatTheListPlaysInOrderAndWrapsWithoutItStopsAfterTheFile) {
  const QStringList files = {Tones.Make("1.wav", 440, 0.4), Tones.Make("2.wav", 660, 0.4),
                             Tones.Make("3.wav", 880, 0.4)};
  for (const QString& f : files) ASSERT_FALSE(f.isEmpty());
  Programme.SetFiles(0, files);
  TDesignedMedia_BackgroundMusic& music = Programme.Designed(0);
  music.Play_Direct();
  // Four paths mean the first file came round again after the third. Each file lasts 0.4 s, so 15
  // s leaves room for a slow start.
  const QStringList order = Follow(
      *music.TSSound(), [](const QStringList& seen) { return seen.size() >= 4; }, 15000);
  EXPECT_EQ(order, QStringList({files[0], files[1], files[2], files[0]}));

  music.Stop();
  Programme.Music(0).IsRepeat = false;
  // Rewinds the model's list directly. RefreshMedia then passes the change to the designed media
  // before PlayCurrent.
  Programme.Music(0).BackgroundMusicList.CurrentIndex = 0;
  music.RefreshMedia();
  music.PlayCurrent();
  const QStringList once = Follow(
      *music.TSSound(), [](const QStringList& seen) { return seen.size() > 1; }, 2500);
  EXPECT_EQ(once, QStringList({files[0]}));
  EXPECT_FALSE(Programme.Playing(0));
}

TEST_F(BackgroundMusicPlay, AMissingOrUnreadableFileStopsTheOldOneAndIsToldOnce) {
  const QString good = Tones.Make("good.wav", 440, 5);
  ASSERT_FALSE(good.isEmpty());
  const QString missing = Tones.Path("gone.wav");
  const QString broken = Tones.Path("broken.mp3");
  {
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
  }
  Programme.SetFiles(0, {good, missing, broken});
  TDesignedMedia_BackgroundMusic& music = Programme.Designed(0);
  QStringList told;
  music.TSSound()->OnTell = [&](const QString& text) { told << text; };
  music.Play_Direct();
  ASSERT_TRUE(WaitUntil([&] { return Programme.Playing(0); }, 5000));

  music.Next();
  // Next moves to the missing file at once, and its single report is checked without waiting.
  EXPECT_EQ(music.TSSound()->SoundPath, missing);
  // Nothing plays under the missing file's name.
  EXPECT_EQ(music.TSSound()->Player(), nullptr);
  EXPECT_FALSE(Programme.Playing(0));
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains(missing));

  music.Next();
  // The broken file is reported only later, once playing it has failed, so this waits.
  ASSERT_TRUE(WaitUntil([&] { return told.size() == 2; }, 5000));
  EXPECT_TRUE(told[1].contains(broken));
  EXPECT_FALSE(Programme.Playing(0));

  // Going round again tells nothing new.
  music.Previous();
  music.Previous();
  music.Next();
  music.PlayCurrent();
  WaitUntil([] { return false; }, 800);
  EXPECT_EQ(told.size(), 2);
}
