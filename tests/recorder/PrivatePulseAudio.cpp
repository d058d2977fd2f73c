/*
 * Runs a private pulseaudio daemon for the tests. Start writes a startup script into the temporary
 * folder, launches the daemon with its home, runtime, state and config variables set to that
 * folder, points this process's PULSE_SERVER at the daemon's socket, and waits until pactl
 * answers. PlayTone and StopTone load and unload one module-sine through Pactl, which runs pactl
 * as a time-bounded child. Stop, also run by the destructor, ends the daemon and puts PULSE_SERVER
 * back as it was.
 */
#include "PrivatePulseAudio.h"

#include <QFile>
#include <QStandardPaths>
#include <QThread>

TPrivatePulseAudio::~TPrivatePulseAudio() {
  Stop();
}

bool TPrivatePulseAudio::Start(QString* why) {
  // Both tools are looked up before anything is written, so a machine without PulseAudio yields a
  // reason the tests can skip on.
  for (const char* tool : {"pulseaudio", "pactl"}) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
      *why = QString("not installed: %1").arg(tool);
      return false;
    }
  }
  if (!FDir.isValid()) {
    *why = "no temporary folder";
    return false;
  }
  const QString socket = FDir.filePath("native");
  QFile script(FDir.filePath("default.pa"));
  if (!script.open(QIODevice::WriteOnly)) {
    *why = "cannot write the daemon's script";
    return false;
  }
  // The script sets anonymous access on a socket inside the folder and a null sink at 48000 Hz as
  // the default sink. The sink's monitor is the default source, so what is played into the sink is
  // what a recorder reads as its microphone.
  script.write(QString("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                       "load-module module-null-sink sink_name=%2 rate=48000\n"
                       "set-default-sink %2\n"
                       "set-default-source %2.monitor\n")
                   .arg(socket, SinkName())
                   .toUtf8());
  script.close();

  QMap<QString, QString> env;
  for (const char* key :
       {"HOME", "XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH", "XDG_CONFIG_HOME"})
    env.insert(key, FDir.path());
  // PULSE_SERVER and the D-Bus address are handed to the daemon empty.
  env.insert("PULSE_SERVER", QString());
  env.insert("DBUS_SESSION_BUS_ADDRESS", QString());
  FDaemon = std::make_unique<TChildProcess>();
  if (!FDaemon->Start(
          "pulseaudio",
          {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "--use-pid-file=no",
           "--system=no", "-F", script.fileName(), "--log-target=stderr"},
          env, FDir.filePath("daemon.log"))) {
    *why = "pulseaudio did not start";
    FDaemon.reset();
    return false;
  }
  // The old value is saved only once the daemon has started, so the early returns above leave the
  // environment untouched; FServerSet tells Stop there is something to restore.
  FHadServer = qEnvironmentVariableIsSet("PULSE_SERVER");
  FPreviousServer = qgetenv("PULSE_SERVER");
  qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
  FServerSet = true;
  // Polls up to 100 times with 50 ms sleeps, about five seconds plus pactl's own run time, and
  // gives up early once the daemon process has ended.
  for (int i = 0; i < 100; ++i) {
    bool ok = false;
    Pactl({"info"}, &ok);
    if (ok) return true;
    if (!FDaemon->Running()) break;
    QThread::msleep(50);
  }
  QFile log(FDir.filePath("daemon.log"));
  log.open(QIODevice::ReadOnly);
  *why = "pulseaudio did not answer: " + QString::fromUtf8(log.readAll()).left(500);
  Stop();
  return false;
}

QByteArray TPrivatePulseAudio::Pactl(const QStringList& arguments, bool* ok) {
  TChildProcess process;
  const bool started = process.Start("pactl", arguments);
  // A hanging pactl is waited on for 5 s, then stopped with a 1 s grace.
  const bool finished = started && process.WaitFinished(5000);
  if (started && !finished) process.Stop(1000);
  // ok needs a normal exit with code 0; the standard output is returned either way.
  if (ok) *ok = finished && process.ExitedNormally() && process.ExitCode() == 0;
  return process.StandardOutput;
}

bool TPrivatePulseAudio::PlayTone(int frequency) {
  // Any earlier tone is unloaded first, so at most one sine module is loaded through this object.
  StopTone();
  bool ok = false;
  const QByteArray id = Pactl({"load-module", "module-sine", QString("sink=%1").arg(SinkName()),
                               QString("frequency=%1").arg(frequency)},
                              &ok);
  // load-module prints the new module's index, which is kept trimmed for unload-module.
  if (ok) FToneModule = QString::fromUtf8(id).trimmed();
  return ok;
}

void TPrivatePulseAudio::StopTone() {
  if (FToneModule.isEmpty()) return;
  Pactl({"unload-module", FToneModule});
  FToneModule.clear();
}

void TPrivatePulseAudio::Stop() {
  if (FDaemon) {
    FDaemon->Stop(3000);
    FDaemon.reset();
  }
  // Restores only when Start set the variable, so Stop may run any number of times, including from
  // the destructor after a failed Start.
  if (FServerSet) {
    if (FHadServer)
      qputenv("PULSE_SERVER", FPreviousServer);
    else
      qunsetenv("PULSE_SERVER");
    FServerSet = false;
  }
  FToneModule.clear();
}
