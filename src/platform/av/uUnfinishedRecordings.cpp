#include "platform/av/uUnfinishedRecordings.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/av/uRecordingFile.h"
#include "platform/net/uSocketFd.h"
#include "platform/paths/uAppPaths.h"

namespace {

const QString kSuffix = QStringLiteral(".txt");

// Two lines: the unfinished file, then the target.
bool ReadEntry(const QString& listFile, TUnfinishedRecordings::TEntry& entry) {
  QFile file(listFile);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QStringList lines =
      QString::fromUtf8(file.read(64 * 1024)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  if (lines.size() < 2) return false;
  entry.ListFile = listFile;
  entry.Temporary = lines[0];
  entry.Target = lines[1];
  return true;
}

}  // namespace

QString TUnfinishedRecordings::DefaultFolder() {
  return QDir::cleanPath(AppPaths::DataDir() + QStringLiteral("/unfinished-recordings"));
}

QString TUnfinishedRecordings::Add(const QString& folder, const QString& temporary,
                                   const QString& target) {
  if (!QDir().mkpath(folder)) return {};
  // One entry per recording file, named after it, so that a recording made
  // again at the same place takes over its entry.
  const QString name = QString::fromLatin1(
      QCryptographicHash::hash(temporary.toUtf8(), QCryptographicHash::Sha1).toHex());
  const QString listFile = QDir(folder).filePath(name + kSuffix);
  const QByteArray text = (temporary + QLatin1Char('\n') + target + QLatin1Char('\n')).toUtf8();
  TSocketFd fd(::open(QFile::encodeName(listFile).constData(),
                      O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!fd.Valid()) return {};
  // The entry must survive the crash it is there for.
  if (::write(fd.Get(), text.constData(), static_cast<std::size_t>(text.size())) != text.size() ||
      ::fsync(fd.Get()) != 0) {
    fd.Reset();
    QFile::remove(listFile);
    return {};
  }
  return listFile;
}

void TUnfinishedRecordings::Remove(const QString& listFile) {
  QFile::remove(listFile);
}

std::vector<TUnfinishedRecordings::TEntry> TUnfinishedRecordings::Pending(const QString& folder) {
  std::vector<TEntry> pending;
  const QFileInfoList files =
      QDir(folder).entryInfoList({QLatin1Char('*') + kSuffix}, QDir::Files, QDir::Name);
  for (const QFileInfo& info : files) {
    TEntry entry;
    if (!ReadEntry(info.filePath(), entry) || !QFileInfo::exists(entry.Temporary)) {
      // Nothing left to repair, or an entry that says nothing.
      Remove(info.filePath());
      continue;
    }
    if (TRecordingFile::IsUnfinished(entry.Temporary)) pending.push_back(entry);
  }
  return pending;
}
