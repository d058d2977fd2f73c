#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "ChildProcess.h"
#include "MediaProbe.h"

namespace playtest {

// Runs the GUI thread's queued calls until Done or the time is up.
inline bool WaitUntil(const std::function<bool()>& Done, int TimeoutMs = 30000) {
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

// A three-second Windows Media file in the codecs the recorder writes: a
// test picture (160 × 120 at 25 a second) and a 440 Hz tone. Made once
// per test process; empty when FFmpeg is missing or failed.
inline QString Recording() {
  static QTemporaryDir dir;
  static const QString file = [] {
    if (!MediaProbe::MissingTools({"ffmpeg"}).isEmpty()) return QString();
    const QString path = dir.filePath("clip.wmv");
    TChildProcess ffmpeg;
    const bool made = ffmpeg.Start("ffmpeg", {"-v",   "error",
                                              "-f",   "lavfi",
                                              "-i",   "testsrc=size=160x120:rate=25",
                                              "-f",   "lavfi",
                                              "-i",   "sine=frequency=440:sample_rate=32000",
                                              "-t",   "3",
                                              "-c:v", "wmv2",
                                              "-g",   "25",
                                              "-c:a", "wmav2",
                                              "-ac",  "1",
                                              path}) &&
                      ffmpeg.WaitFinished(60000) && ffmpeg.ExitedNormally() &&
                      ffmpeg.ExitCode() == 0;
    return made ? path : QString();
  }();
  return file;
}
constexpr int kRecordingMs = 3000;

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

}  // namespace playtest
