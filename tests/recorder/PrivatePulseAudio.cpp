#include "PrivatePulseAudio.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

TPrivatePulseAudio::~TPrivatePulseAudio() {
  Stop();
}

bool TPrivatePulseAudio::Start(QString* why) {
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
  script.write(QString("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                       "load-module module-null-sink sink_name=%2 rate=48000\n"
                       "set-default-sink %2\n"
                       "set-default-source %2.monitor\n")
                   .arg(socket, SinkName())
                   .toUtf8());
  script.close();

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* key :
       {"HOME", "XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH", "XDG_CONFIG_HOME"})
    env.insert(key, FDir.path());
  env.remove("PULSE_SERVER");
  env.remove("DBUS_SESSION_BUS_ADDRESS");
  FDaemon = std::make_unique<QProcess>();
  FDaemon->setProcessEnvironment(env);
  FDaemon->setProcessChannelMode(QProcess::MergedChannels);
  FDaemon->start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                                "--use-pid-file=no", "--system=no", "-F", script.fileName(),
                                "--log-target=stderr"});
  if (!FDaemon->waitForStarted(5000)) {
    *why = "pulseaudio did not start";
    FDaemon.reset();
    return false;
  }
  FHadServer = qEnvironmentVariableIsSet("PULSE_SERVER");
  FPreviousServer = qgetenv("PULSE_SERVER");
  qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
  FServerSet = true;
  for (int i = 0; i < 100; ++i) {
    bool ok = false;
    Pactl({"info"}, &ok);
    if (ok) return true;
    if (FDaemon->state() == QProcess::NotRunning) break;
    QThread::msleep(50);
  }
  *why = "pulseaudio did not answer: " + QString::fromUtf8(FDaemon->readAll()).left(500);
  Stop();
  return false;
}

QByteArray TPrivatePulseAudio::Pactl(const QStringList& arguments, bool* ok) {
  QProcess process;
  process.start("pactl", arguments);
  const bool finished = process.waitForFinished(5000);
  if (!finished) {
    process.kill();
    process.waitForFinished(2000);
  }
  if (ok) *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return process.readAllStandardOutput();
}

bool TPrivatePulseAudio::PlayTone(int frequency) {
  StopTone();
  bool ok = false;
  const QByteArray id = Pactl({"load-module", "module-sine", QString("sink=%1").arg(SinkName()),
                               QString("frequency=%1").arg(frequency)},
                              &ok);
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
    FDaemon->terminate();
    if (!FDaemon->waitForFinished(3000)) {
      FDaemon->kill();
      FDaemon->waitForFinished(2000);
    }
    FDaemon.reset();
  }
  if (FServerSet) {
    if (FHadServer)
      qputenv("PULSE_SERVER", FPreviousServer);
    else
      qunsetenv("PULSE_SERVER");
    FServerSet = false;
  }
  FToneModule.clear();
}
