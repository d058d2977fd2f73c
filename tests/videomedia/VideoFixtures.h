#pragma once

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "ChildProcess.h"
#include "MediaProbe.h"

// Clips made by FFmpeg for the test that asks for them: flat colours, one
// for each second, so that a picture taken at any moment tells which second
// of which clip it shows.
namespace videotest {

// The colours the clips use, far apart so that a lossy recording keeps
// them apart; and the page's background, which is none of them.
inline const QList<QColor>& Palette() {
  static const QList<QColor> colours = {QColor(255, 0, 0),   QColor(0, 0, 255),
                                        QColor(255, 255, 0), QColor(255, 0, 255),
                                        QColor(0, 255, 255), QColor(255, 255, 255)};
  return colours;
}
inline const QColor kBoard(0, 128, 0);

// The name of the palette colour nearest to c ("board" for the background),
// or empty when none is near.
inline QString Classify(const QColor& c) {
  static const QStringList names = {"red", "blue", "yellow", "magenta", "cyan", "white"};
  QList<QColor> all = Palette();
  all << kBoard;
  QString best;
  int bestDistance = 1 << 30;
  for (int i = 0; i < all.size(); ++i) {
    const int dr = c.red() - all[i].red(), dg = c.green() - all[i].green(),
              db = c.blue() - all[i].blue();
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i < names.size() ? names[i] : QStringLiteral("board");
    }
  }
  return bestDistance < 60 * 60 * 3 ? best : QString();
}

// The average colour of a square of 2 × Radius + 1 around Centre.
inline QColor Average(const QImage& Frame, QPoint Centre, int Radius = 4) {
  int r = 0, g = 0, b = 0, n = 0;
  for (int y = -Radius; y <= Radius; ++y)
    for (int x = -Radius; x <= Radius; ++x) {
      const QColor p = Frame.pixelColor(Centre + QPoint(x, y));
      r += p.red();
      g += p.green();
      b += p.blue();
      ++n;
    }
  return QColor(r / n, g / n, b / n);
}

// Runs the GUI thread's queued calls until Done or the time is up.
inline bool WaitUntil(const std::function<bool()>& Done, int TimeoutMs = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!Done()) {
    if (timer.elapsed() > TimeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

inline void Pass(int Ms) {
  WaitUntil([] { return false; }, Ms);
}

inline bool HaveFfmpeg() {
  return MediaProbe::MissingTools({"ffmpeg", "ffprobe"}).isEmpty();
}

// A clip of one flat colour per entry of Colours (names FFmpeg knows), each
// SecondsEach long, 160 × 120 at 25 pictures a second; with Sound a 440 Hz
// tone along it. Codec: FFmpeg's output options (codecs), chosen by the
// container the name ends in. Empty when FFmpeg failed.
inline QString MakeClip(const QTemporaryDir& Dir, const QString& Name, const QStringList& Colours,
                        double SecondsEach, const QStringList& Codec, bool Sound = false) {
  QStringList arguments = {"-v", "error", "-y"};
  QString chain;
  for (int i = 0; i < Colours.size(); ++i) {
    arguments << "-f"
              << "lavfi"
              << "-i"
              << QStringLiteral("color=c=%1:s=160x120:r=25:d=%2").arg(Colours[i]).arg(SecondsEach);
    chain += QStringLiteral("[%1:v]").arg(i);
  }
  const double total = SecondsEach * Colours.size();
  if (Sound)
    arguments << "-f"
              << "lavfi"
              << "-i"
              << QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(total);
  arguments << "-filter_complex"
            << chain + QStringLiteral("concat=n=%1:v=1,format=yuv420p[v]").arg(Colours.size())
            << "-map"
            << "[v]";
  if (Sound) arguments << "-map" << QStringLiteral("%1:a").arg(Colours.size());
  arguments << Codec << Dir.filePath(Name);
  TChildProcess ffmpeg;
  const bool made = ffmpeg.Start("ffmpeg", arguments) && ffmpeg.WaitFinished(60000) &&
                    ffmpeg.ExitedNormally() && ffmpeg.ExitCode() == 0;
  return made ? Dir.filePath(Name) : QString();
}

// Lossless: the colours come out exactly as asked.
inline QString LosslessClip(const QTemporaryDir& Dir, const QString& Name,
                            const QStringList& Colours, double SecondsEach = 1.0,
                            bool Sound = false) {
  QStringList codec = {"-c:v", "ffv1"};
  if (Sound)
    codec << "-c:a"
          << "flac";
  return MakeClip(Dir, Name, Colours, SecondsEach, codec, Sound);
}

}  // namespace videotest

namespace videotest {

// No sound server for the span of the object: players fall back to the
// steady clock, and a test never sounds on a real desktop.
class TNoSoundServer {
 public:
  TNoSoundServer()
      : FHad(qEnvironmentVariableIsSet("PULSE_SERVER")), FBefore(qgetenv("PULSE_SERVER")) {
    qputenv("PULSE_SERVER", ("unix:" + FDir.filePath("no-sound-server-here")).toUtf8());
  }
  ~TNoSoundServer() {
    if (FHad)
      qputenv("PULSE_SERVER", FBefore);
    else
      qunsetenv("PULSE_SERVER");
  }
  TNoSoundServer(const TNoSoundServer&) = delete;
  TNoSoundServer& operator=(const TNoSoundServer&) = delete;

 private:
  QTemporaryDir FDir;
  bool FHad;
  QByteArray FBefore;
};

// The clips every test of the process shares, made once.
struct TClips {
  QTemporaryDir Dir;
  QString RedBlueYellow;  // 1 s each, lossless
  QString Red;            // 1 s
  QString Blue;           // 1 s
  QString Yellow;         // 1 s
  QString Long;           // red 3 s, lossless
  QString Blink;          // one picture (40 ms), magenta
  QString Still;          // a cyan PNG
  QString Garbage;        // text under a video's name
  bool Ok = false;

  static const TClips& Get() {
    static TClips clips;
    return clips;
  }

 private:
  TClips() {
    if (!HaveFfmpeg()) return;
    RedBlueYellow = LosslessClip(Dir, "rby.mkv", {"red", "blue", "yellow"});
    Red = LosslessClip(Dir, "1-red.mkv", {"red"});
    Blue = LosslessClip(Dir, "2-blue.mkv", {"blue"});
    Yellow = LosslessClip(Dir, "3-yellow.mkv", {"yellow"});
    Long = LosslessClip(Dir, "long.mkv", {"red"}, 3.0);
    Blink = LosslessClip(Dir, "blink.mkv", {"magenta"}, 0.04);
    Still = Dir.filePath("still.png");
    QImage still(64, 48, QImage::Format_RGB32);
    still.fill(QColor(0, 255, 255));
    still.save(Still);
    Garbage = Dir.filePath("garbage.mp4");
    QFile garbage(Garbage);
    if (garbage.open(QIODevice::WriteOnly)) garbage.write(QByteArray(4096, 'x'));
    Ok = !RedBlueYellow.isEmpty() && !Red.isEmpty() && !Blue.isEmpty() && !Yellow.isEmpty() &&
         !Long.isEmpty() && !Blink.isEmpty();
  }
};

}  // namespace videotest
