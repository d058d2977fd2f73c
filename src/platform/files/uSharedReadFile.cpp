/*
 * Opens a path read-only and keeps it only if it is a regular file that takes a shared,
 * non-blocking flock, holding the descriptor, its size at opening and the outcome until Close or
 * the next Open. Open closes first, so after a failed Open the object holds no descriptor and
 * State tells why. ReadAt uses pread at explicit offsets and moves no shared file position.
 */
#include "platform/files/uSharedReadFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <QFile>
#include <cerrno>

TSharedReadFile::TState TSharedReadFile::Open(const QString& Path) {
  Close();
  const QByteArray path = QFile::encodeName(Path);
  // Non-blocking, so that a pipe or a device named like a video never hangs
  // the opening; it is refused as not regular below.
  TSocketFd fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.Valid()) return FState = (errno == ENOENT ? TState::Missing : TState::Unreadable);
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return FState = TState::Unreadable;
  if (!S_ISREG(info.st_mode)) return FState = TState::NotRegular;
  // With LOCK_NB, an exclusive lock held elsewhere fails at once with EWOULDBLOCK, reported as
  // InUse, instead of waiting.
  if (::flock(fd.Get(), LOCK_SH | LOCK_NB) != 0)
    return FState = (errno == EWOULDBLOCK ? TState::InUse : TState::Unreadable);
  FFd = std::move(fd);
  FSize = info.st_size;
  return FState = TState::Open;
}

std::int64_t TSharedReadFile::ReadAt(std::int64_t Position, char* Data,
                                     std::int64_t Count) const {
  if (!FFd.Valid()) return -1;
  std::int64_t done = 0;
  while (done < Count) {
    const ssize_t n = ::pread(FFd.Get(), Data + done, size_t(Count - done), off_t(Position + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += n;
  }
  return done;
}

void TSharedReadFile::Close() {
  FFd.Reset();
  FState = TState::Closed;
  FSize = 0;
}
