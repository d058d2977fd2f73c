/*
 * Runs the stream-server script as a child process on two loopback ports fixed at construction,
 * and counts it as up once both ports accept connections. Start stops any earlier script first, so
 * it also serves to restart after Kill. Kill, Freeze and Thaw signal the server process found
 * through /proc, not the script. PushUrl and PlaylistUrl build addresses on those same ports.
 */
#include "StreamServer.h"

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "TestPorts.h"

namespace {

// True when a TCP connection to Port on loopback is accepted; the socket is closed either way, so
// each probe is a fresh connection.
bool Accepts(int Port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(Port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return ok;
}

// The nginx the script runs for these ports: its configuration names them.
void SignalServer(int Port, int Signal) {
  const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& pid : pids) {
    bool numeric = false;
    const int id = pid.toInt(&numeric);
    if (!numeric) continue;
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly)) continue;
    const QList<QByteArray> words = cmdline.readAll().split('\0');
    if (words.size() < 3 || !words[0].endsWith("nginx") || words[1] != "-c") continue;
    QFile config(QString::fromLocal8Bit(words[2]));
    if (config.open(QIODevice::ReadOnly) &&
        config.readAll().contains(":" + QByteArray::number(Port) + ";"))
      ::kill(id, Signal);
  }
}

}  // namespace

TStreamServer::TStreamServer() : FRtmpPort(FreeLoopbackPort()), FHttpPort(FreeLoopbackPort()) {}

TStreamServer::~TStreamServer() {
  if (FScript) FScript->Stop(5000);
}

bool TStreamServer::Start() {
  if (FScript) FScript->Stop(5000);
  FScript = std::make_unique<TChildProcess>();
  if (!FScript->Start(QStringLiteral(CADMYRA_STREAM_SERVER),
                      {QStringLiteral("--rtmp-port"), QString::number(FRtmpPort),
                       QStringLiteral("--http-port"), QString::number(FHttpPort)})) {
    FError = QStringLiteral("scripts/stream-server did not start");
    return false;
  }
  // Ready means both ports accept, waited for up to 60 seconds; on failure the script is stopped
  // and its error output is kept in FError.
  if (!QTest::qWaitFor([&] { return Accepts(FRtmpPort) && Accepts(FHttpPort); }, 60000)) {
    FScript->Stop(2000);
    FError = QStringLiteral("the stream server did not come up: ") +
             QString::fromUtf8(FScript->StandardError);
    return false;
  }
  return true;
}

void TStreamServer::Kill() { SignalServer(FRtmpPort, SIGKILL); }
void TStreamServer::Freeze() { SignalServer(FRtmpPort, SIGSTOP); }
void TStreamServer::Thaw() { SignalServer(FRtmpPort, SIGCONT); }

QString TStreamServer::PushUrl(const QString& Name) const {
  return QStringLiteral("rtmp://127.0.0.1:%1/live/%2").arg(FRtmpPort).arg(Name);
}

QString TStreamServer::PlaylistUrl(const QString& Name) const {
  return QStringLiteral("http://127.0.0.1:%1/hls/%2.m3u8").arg(FHttpPort).arg(Name);
}
