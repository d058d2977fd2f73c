#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QString>
#include <cstdint>

inline const QString kUploadUser = QStringLiteral("张三");
inline const QString kUploadPassword = QStringLiteral("secret1");

// A file of Bytes bytes whose every megabyte differs from the others, so
// that a piece sent twice, dropped or out of place changes its MD5.
inline QString MakeUploadFile(const QString& Path, qint64 Bytes) {
  QFile f(Path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  std::uint32_t state = 2463534242u ^ std::uint32_t(Bytes);
  QByteArray block(65536, Qt::Uninitialized);
  for (qint64 left = Bytes; left > 0;) {
    for (char& c : block) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      c = char(state);
    }
    const qint64 n = std::min<qint64>(left, block.size());
    if (f.write(block.constData(), n) != n) return {};
    left -= n;
  }
  return Path;
}

inline QByteArray Md5(const QString& Path) {
  QFile f(Path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Md5);
  hash.addData(&f);
  return hash.result().toHex();
}

// A real little recording: 2 s of a test picture at 320x240 in WMV.
inline QString MakeRecording(const QString& Path) {
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"),
               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("testsrc=size=320x240:rate=10:duration=2"), QStringLiteral("-c:v"),
                QStringLiteral("wmv2"), Path});
  if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) return {};
  return Path;
}
