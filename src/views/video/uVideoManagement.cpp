/*
 * Copies a recorded video to a user-chosen name and picks save-dialog names. SaveAsVideo checks
 * the answer, the source and self-copy first. It then copies in blocks to a hidden temporary file
 * beside the target and renames it into place. Any early failure leaves the temporary file
 * auto-removed.
 */
#include "views/video/uVideoManagement.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryFile>

TVideoManagement::TResult TVideoManagement::SaveAsVideo(const QString& VideoFile) {
  const QString destination =
      FAskDestination ? FAskDestination(QFileInfo(VideoFile).fileName()) : QString();
  // A name of only whitespace counts as cancelled.
  if (destination.trimmed().isEmpty()) return TResult::Cancelled;
  const QFileInfo source(VideoFile);
  if (!source.isFile()) return TResult::NoSource;
  const QFileInfo target(destination);
  // Replacing the destination first would delete the recording itself.
  if (target.exists() && target.canonicalFilePath() == source.canonicalFilePath())
    return TResult::SameFile;

  QFile in(source.absoluteFilePath());
  if (!in.open(QIODevice::ReadOnly)) return TResult::CopyFailed;
  // Example: "/v/a.wmv" is written as "/v/.a.wmv.XXXXXX" in the same folder, so the final rename
  // stays within one directory.
  QTemporaryFile out(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                     QStringLiteral(".XXXXXX"));
  if (!out.open()) return TResult::CopyFailed;
  constexpr qint64 csBlock = 1 << 20;
  while (!in.atEnd()) {
    const QByteArray block = in.read(csBlock);
    // An empty read with an error fails the copy.
    if (block.isEmpty() && in.error() != QFileDevice::NoError) return TResult::CopyFailed;
    if (out.write(block) != block.size()) return TResult::CopyFailed;
  }
  if (!out.flush()) return TResult::CopyFailed;
  // The existing file is removed first, because QFile::rename does not replace an existing file.
  if (target.exists() && !QFile::remove(target.absoluteFilePath())) return TResult::CopyFailed;
  if (!out.rename(target.absoluteFilePath())) return TResult::CopyFailed;
  // Keeps the renamed file instead of deleting it when out goes out of scope.
  out.setAutoRemove(false);
  // The permission copy's result is ignored.
  QFile::setPermissions(target.absoluteFilePath(), in.permissions());
  return TResult::Copied;
}

QString TVideoManagement::ForceWmvExtension(const QString& FileName) {
  if (FileName.trimmed().isEmpty()) return QString();
  const QFileInfo info(FileName);
  // completeBaseName drops only the last suffix: "/t/a.b.mp4" becomes "/t/a.b.wmv", and a bare
  // "clip" becomes "./clip.wmv".
  return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".wmv");
}

QString TVideoManagement::AskVideoFileName(QWidget* Parent, const QString& DefaultFileName) {
  return ForceWmvExtension(QFileDialog::getSaveFileName(Parent, QString(), DefaultFileName,
                                                        QStringLiteral("视频文件(*.wmv)")));
}
