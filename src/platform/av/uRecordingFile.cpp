#include "platform/av/uRecordingFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "platform/av/uUnfinishedRecordings.h"

namespace {

// Reserved ahead of the writing position, in steps of kReserveStep; a new
// step is taken when less than kReserveLow is left. What is left when the
// disk is full finishes the file: the encoders' last packets, the index
// and the header.
constexpr std::int64_t kReserveStep = std::int64_t(8) << 20;
constexpr std::int64_t kReserveLow = std::int64_t(4) << 20;
// The free space (besides what the file reserved) below which the disk
// counts as full and the recording stops.
constexpr std::int64_t kStopReserve = std::int64_t(16) << 20;
constexpr auto kSpaceCheckPeriod = std::chrono::seconds(1);

QString ErrorText(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

QString Native(const QString& path) {
  return QDir::toNativeSeparators(path);
}

QString Megabytes(std::int64_t bytes) {
  return QString::number(static_cast<double>(bytes) / (1 << 20), 'f', 1);
}

}  // namespace

QString TRecordingFile::TemporaryNameFor(const QString& target) {
  return target + QStringLiteral(".recording");
}

bool TRecordingFile::IsUnfinished(const QString& temporary) {
  const QByteArray path = QFile::encodeName(temporary);
  TSocketFd fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // The writer holds an exclusive lock until it finishes or dies.
  return ::flock(fd.Get(), LOCK_SH | LOCK_NB) == 0;
}

bool TRecordingFile::IsBeingRecorded(const QString& target) {
  const QByteArray path = QFile::encodeName(TemporaryNameFor(ResolvedTarget(target)));
  TSocketFd fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.Valid()) return false;
  return ::flock(fd.Get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

std::int64_t TRecordingFile::FreeBytes(const QString& folder) {
  struct statvfs info {};
  if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0) return -1;
  return static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
}

QString TRecordingFile::ResolvedTarget(const QString& target) {
  const QFileInfo info(target);
  if (info.isSymLink() && info.exists()) return info.canonicalFilePath();
  return info.absoluteFilePath();
}

TAvResult TRecordingFile::CheckTarget(const QString& target, std::int64_t minFreeBytes) {
  if (target.isEmpty()) return TAvResult::Failure(QStringLiteral("没有指定视频文件"));
  const QString file = ResolvedTarget(target);
  struct stat info {};
  if (::lstat(QFile::encodeName(file).constData(), &info) == 0) {
    if (S_ISDIR(info.st_mode))
      return TAvResult::Failure(
          QStringLiteral("无法创建视频文件: %1 是一个文件夹").arg(Native(target)));
    if (!S_ISREG(info.st_mode))
      return TAvResult::Failure(
          QStringLiteral("无法创建视频文件: %1 不是普通文件 (设备、管道或套接字), 不能录制到这里")
              .arg(Native(target)));
  }
  const QString folder = QFileInfo(file).absolutePath();
  const std::int64_t free = FreeBytes(folder);
  if (free >= 0 && free < minFreeBytes)
    return TAvResult::Failure(QStringLiteral("磁盘空间不足: %1 只剩 %2 MB 可用, 录制至少需要 %3 MB")
                                  .arg(Native(folder), Megabytes(free), Megabytes(minFreeBytes)));
  return TAvResult::Success();
}

TRecordingFile::~TRecordingFile() {
  if (FFd.Valid()) Discard();
}

TAvResult TRecordingFile::Create(const QString& target, const QString& listFolder,
                                 std::int64_t minFreeBytes) {
  if (FFd.Valid()) return TAvResult::Failure(QStringLiteral("录制文件已经打开"));
  if (TAvResult r = CheckTarget(target, minFreeBytes); !r) return r;
  FTarget = ResolvedTarget(target);
  FTemporary = TemporaryNameFor(FTarget);
  const QByteArray path = QFile::encodeName(FTemporary);
  FFd.Reset(::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!FFd.Valid()) {
    const int error = errno;
    if (error == EEXIST && IsUnfinished(FTemporary))
      return TAvResult::Failure(
          QStringLiteral("无法创建视频文件: 上次录制到 %1 的视频没有完成 (%2), 请先修复它")
              .arg(Native(target), Native(FTemporary)));
    if (error == EEXIST)
      return TAvResult::Failure(
          QStringLiteral("无法创建视频文件: %1 正在被另一个录制写入").arg(Native(target)));
    return TAvResult::Failure(
        QStringLiteral("无法创建视频文件: %1 (%2)").arg(Native(target), ErrorText(error)));
  }
  if (::flock(FFd.Get(), LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    Discard();
    return TAvResult::Failure(
        QStringLiteral("无法创建视频文件: %1 (%2)").arg(Native(target), ErrorText(error)));
  }
  FReserving = true;
  FDiskFull = false;
  FReservedEnd = 0;
  FNextSpaceCheck = {};
  if (!listFolder.isEmpty())
    FListFile = TUnfinishedRecordings::Add(listFolder, FTemporary, FTarget);
  MakeRoom(0);
  return TAvResult::Success();
}

bool TRecordingFile::MakeRoom(std::int64_t end) {
  if (!FFd.Valid() || FDiskFull) return false;
  while (FReserving && end + kReserveLow > FReservedEnd) {
    if (::fallocate(FFd.Get(), FALLOC_FL_KEEP_SIZE, FReservedEnd, kReserveStep) == 0) {
      FReservedEnd += kReserveStep;
      continue;
    }
    if (errno == EINTR) break;  // asked again at the next write
    if (errno == ENOSPC || errno == EDQUOT) {
      FDiskFull = true;
      return false;
    }
    FReserving = false;  // not on this file system: the free space alone tells
  }
  // A disk that fills up (whoever fills it) ends the recording while the
  // room to finish it is still there.
  const auto now = std::chrono::steady_clock::now();
  if (now < FNextSpaceCheck) return true;
  FNextSpaceCheck = now + kSpaceCheckPeriod;
  struct statvfs info {};
  if (::fstatvfs(FFd.Get(), &info) == 0 &&
      static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize) <
          kStopReserve)
    FDiskFull = true;
  return !FDiskFull;
}

TAvResult TRecordingFile::Commit(std::int64_t size) {
  if (!FFd.Valid()) return TAvResult::Failure(QStringLiteral("录制文件没有打开"));
  // The room reserved past the end is given back: some file systems free
  // it on a hole punched there, others (ext4) only on a truncation, even
  // one to the same size.
  if (FReservedEnd > size) {
    ::fallocate(FFd.Get(), FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, size, FReservedEnd - size);
    [[maybe_unused]] const int truncated = ::ftruncate(FFd.Get(), size);
  }
  TAvResult result = TAvResult::Success();
  if (::fsync(FFd.Get()) != 0) {
    const int error = errno;
    result = TAvResult::Failure(
        QStringLiteral("无法写入视频文件: %1 (%2)").arg(Native(FTarget), ErrorText(error)));
  }
  // Whatever appeared at the target meanwhile is replaced only when it is a
  // file as well.
  struct stat info {};
  const QByteArray target = QFile::encodeName(FTarget);
  if (::lstat(target.constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
    if (result)
      result = TAvResult::Failure(
          QStringLiteral("无法保存视频文件: %1 不是普通文件, 录制的视频保存在 %2")
              .arg(Native(FTarget), Native(FTemporary)));
  } else if (::rename(QFile::encodeName(FTemporary).constData(), target.constData()) != 0) {
    const int error = errno;
    if (result)
      result = TAvResult::Failure(QStringLiteral("无法保存视频文件: %1 (%2), 录制的视频保存在 %3")
                                      .arg(Native(FTarget), ErrorText(error), Native(FTemporary)));
  } else {
    // The new name reaches the disk with the folder.
    TSocketFd folder(::open(QFile::encodeName(QFileInfo(FTarget).absolutePath()).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Valid()) ::fsync(folder.Get());
  }
  // Finished in either case: a whole file, under one name or the other.
  Unlist();
  FFd.Reset();
  return result;
}

void TRecordingFile::LeaveUnfinished() {
  FListFile.clear();
  FFd.Reset();
}

void TRecordingFile::Discard() {
  // Made by this object with O_EXCL: removing it removes nothing else.
  if (!FTemporary.isEmpty()) ::unlink(QFile::encodeName(FTemporary).constData());
  Unlist();
  FFd.Reset();
}

void TRecordingFile::Unlist() {
  if (!FListFile.isEmpty()) TUnfinishedRecordings::Remove(FListFile);
  FListFile.clear();
}
