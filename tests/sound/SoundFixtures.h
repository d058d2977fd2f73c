#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "MediaProbe.h"

// Tones made by FFmpeg for a test, in a folder of the test's own.
class TToneFiles {
 public:
  // A sine of Frequency Hz lasting Seconds, as Name (its extension picks
  // the format); empty when ffmpeg is missing or failed.
  QString Make(const QString& Name, int Frequency, double Seconds) {
    const QString path = FDir.filePath(Name);
    QByteArray out;
    const bool ok = MediaProbe::Run(
        "ffmpeg",
        {"-v", "error", "-y", "-f", "lavfi", "-i",
         QString("sine=frequency=%1:sample_rate=44100:duration=%2").arg(Frequency).arg(Seconds),
         "-ac", "2", path},
        &out);
    return ok ? path : QString();
  }
  // The same at Amplitude (1 = full scale; FFmpeg's sine alone is at -21 dB).
  QString MakeAt(const QString& Name, int Frequency, double Seconds, double Amplitude) {
    const QString path = FDir.filePath(Name);
    QByteArray out;
    const bool ok = MediaProbe::Run(
        "ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                   QString("aevalsrc=%1*sin(2*PI*%2*t):s=44100:d=%3")
                       .arg(Amplitude)
                       .arg(Frequency)
                       .arg(Seconds),
                   "-ac", "2", path},
        &out);
    return ok ? path : QString();
  }
  QString Path(const QString& Name) const { return FDir.filePath(Name); }

 private:
  QTemporaryDir FDir;
};

// Runs the event loop until Done holds or TimeoutMs passed.
inline bool WaitUntil(const std::function<bool()>& Done, int TimeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!Done()) {
    if (timer.elapsed() > TimeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}
