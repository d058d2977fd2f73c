#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "ChildProcess.h"

// A PulseAudio daemon of the test's own, in a temporary runtime folder,
// with one null sink whose monitor is the default source (the "microphone").
// Clients of this process reach it through PULSE_SERVER while the object
// lives; a user's own daemon is never touched. Stops the daemon when done.
class TPrivatePulseAudio {
 public:
  TPrivatePulseAudio() = default;
  ~TPrivatePulseAudio();
  TPrivatePulseAudio(const TPrivatePulseAudio&) = delete;
  TPrivatePulseAudio& operator=(const TPrivatePulseAudio&) = delete;

  // False with the reason when the daemon could not be started.
  bool Start(QString* why);
  void Stop();

  // Plays a sine tone into the null sink until StopTone.
  bool PlayTone(int frequency);
  void StopTone();
  // Runs pactl against this daemon; its output, or empty on failure.
  QByteArray Pactl(const QStringList& arguments, bool* ok = nullptr);

  static const char* SinkName() { return "cadmyra_null"; }

 private:
  QTemporaryDir FDir;
  std::unique_ptr<TChildProcess> FDaemon;
  QString FToneModule;
  QByteArray FPreviousServer;
  bool FHadServer = false;
  bool FServerSet = false;
};
