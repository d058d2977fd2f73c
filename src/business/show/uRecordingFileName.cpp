#include "business/show/uRecordingFileName.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "platform/av/uRecordingFile.h"

namespace {

// Taken also while a recording is written under its temporary name, or was
// left unfinished there.
bool Taken(const QString& File) {
  return QFileInfo::exists(File) || QFileInfo::exists(TRecordingFile::TemporaryNameFor(File));
}

}  // namespace

QString TRecordingFileName::NextFree(const QString& File) {
  if (File.isEmpty() || !Taken(File)) return File;
  const QFileInfo info(File);
  const QString folder = info.path();
  const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  const QString base = info.completeBaseName();
  // A name ending in a number counts on from it; others get "(n)".
  static const QRegularExpression trailingNumber(QStringLiteral("^(.*?)(\\d+)$"));
  const QRegularExpressionMatch m = trailingNumber.match(base);
  for (qint64 n = m.hasMatch() ? m.captured(2).toLongLong() + 1 : 2; n < 1000000; ++n) {
    const QString name =
        m.hasMatch() ? m.captured(1) + QString::number(n) : base + QStringLiteral("(%1)").arg(n);
    const QString candidate = folder + QLatin1Char('/') + name + suffix;
    if (!Taken(candidate)) return candidate;
  }
  return File;
}
