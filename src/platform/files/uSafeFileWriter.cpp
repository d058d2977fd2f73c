#include "platform/files/uSafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

namespace {

enum class TFault { None, ShortWrite, EnospcAtCommit, ReadOnlyFolder };

TFault faultFor(const QString& FileName) {
  const QByteArray setting = qgetenv(TSafeFileWriter::csFaultVariable);
  if (setting.isEmpty()) return TFault::None;
  const int colon = setting.indexOf(':');
  const QByteArray kind = colon < 0 ? setting : setting.left(colon);
  const QString suffix = colon < 0 ? QString() : QString::fromUtf8(setting.mid(colon + 1));
  if (!suffix.isEmpty() && !FileName.endsWith(suffix)) return TFault::None;
  if (kind == "short-write") return TFault::ShortWrite;
  if (kind == "enospc-at-commit") return TFault::EnospcAtCommit;
  if (kind == "read-only-folder") return TFault::ReadOnlyFolder;
  return TFault::None;
}

// A descriptor whose close the writer checks itself; closed unchecked only
// on the way out of a failure.
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int Fd) : FFd(Fd) {}
  ~TFileDescriptor() {
    if (FFd >= 0) ::close(FFd);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;

  int Get() const { return FFd; }
  // 0, or the errno of a failed close. Linux frees the descriptor even then.
  int Close() { return ::close(std::exchange(FFd, -1)) == 0 ? 0 : errno; }

 private:
  int FFd;
};

// Removes the new file unless the rename took it.
class TTemporaryName {
 public:
  explicit TTemporaryName(QByteArray Path) : FPath(std::move(Path)) {}
  ~TTemporaryName() {
    if (!FPath.isEmpty()) ::unlink(FPath.constData());
  }
  TTemporaryName(const TTemporaryName&) = delete;
  TTemporaryName& operator=(const TTemporaryName&) = delete;

  const char* Get() const { return FPath.constData(); }
  void Keep() { FPath.clear(); }

 private:
  QByteArray FPath;
};

TSafeFileWriter::TResult failed(TSafeFileWriter::TStep Step, int Error) {
  return {Step, Error};
}

// The target's real path: links are written through, so that they stay.
QString resolveTarget(const QString& FileName) {
  const QFileInfo info(FileName);
  if (!info.isSymLink()) return info.absoluteFilePath();
  const QString canonical = info.canonicalFilePath();
  // A dangling link: the file is made where it points.
  return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

int createBeside(const QByteArray& Target, QByteArray& TemporaryPath, mode_t Mode) {
  const int slash = Target.lastIndexOf('/');
  const QByteArray folder = Target.left(slash + 1);
  const QByteArray name = Target.mid(slash + 1);
  for (int attempt = 0; attempt < 16; ++attempt) {
    const QByteArray suffix =
        '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
    // A name near the longest a folder takes leaves no room for the
    // suffix: the temporary name keeps only the start of it, cut between
    // characters.
    qsizetype keep = std::min<qsizetype>(name.size(), NAME_MAX - 1 - suffix.size());
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
      --keep;
    TemporaryPath = folder + '.' + name.left(keep) + suffix;
    // 0666 less the umask, as any new file; an existing file's mode is
    // copied below.
    const int fd = ::open(TemporaryPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes all of Data, going on after short writes. The injected short write
// lets half the data through and then finds the disk full.
int writeAll(int Fd, const QByteArray& Data, TFault Fault) {
  const qint64 room = Fault == TFault::ShortWrite ? Data.size() / 2 : Data.size();
  qint64 done = 0;
  while (done < Data.size()) {
    if (done >= room) return ENOSPC;
    const qint64 chunk = std::min<qint64>({room - done, Data.size() - done, qint64(1) << 30});
    const ssize_t n = ::write(Fd, Data.constData() + done, std::size_t(chunk));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += n;
  }
  return 0;
}

// Some file systems cannot flush a folder; the rename is then as safe as
// they make it.
bool folderSyncUnsupported(int Error) {
  return Error == EINVAL || Error == ENOTSUP || Error == EOPNOTSUPP;
}

}  // namespace

QString TSafeFileWriter::TResult::Cause() const {
  if (Ok()) return {};
  if (Step == TStep::Target) return QStringLiteral("目标不是普通文件");
  switch (Error) {
    case ENOSPC:
      return QStringLiteral("磁盘空间不足");
    case EDQUOT:
      return QStringLiteral("超出了磁盘配额");
    case EFBIG:
      return QStringLiteral("文件超出了允许的大小");
    case EROFS:
      return QStringLiteral("磁盘是只读的");
    case EACCES:
    case EPERM:
      return QStringLiteral("没有写入权限");
    case EIO:
      return QStringLiteral("磁盘读写出错");
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("文件夹不存在");
    case ENAMETOOLONG:
      return QStringLiteral("文件名太长");
    default:
      return QString::fromStdString(SystemMessage());
  }
}

std::string TSafeFileWriter::TResult::SystemMessage() const {
  if (Ok()) return {};
  if (Step == TStep::Target) return "not a regular file";
  return std::strerror(Error);
}

TSafeFileWriter::TResult TSafeFileWriter::Write(const QString& FileName, const QByteArray& Data) {
  return write(FileName, Data, false);
}

TSafeFileWriter::TResult TSafeFileWriter::WritePrivate(const QString& FileName,
                                                       const QByteArray& Data) {
  return write(FileName, Data, true);
}

TSafeFileWriter::TResult TSafeFileWriter::write(const QString& FileName, const QByteArray& Data,
                                                bool Private) {
  const TFault fault = faultFor(FileName);
  const QByteArray target = QFile::encodeName(resolveTarget(FileName));

  struct stat old {};
  const bool replacing = ::stat(target.constData(), &old) == 0;
  if (replacing && !S_ISREG(old.st_mode)) return failed(TStep::Target, 0);

  if (fault == TFault::ReadOnlyFolder) return failed(TStep::Create, EACCES);
  QByteArray temporaryPath;
  TFileDescriptor file(createBeside(target, temporaryPath, Private ? 0600 : 0666));
  if (file.Get() < 0) return failed(TStep::Create, errno);
  TTemporaryName temporary(temporaryPath);

  if (Private) {
    // Readable by its owner alone, whatever the old file allowed.
    ::fchmod(file.Get(), 0600);
  } else if (replacing) {
    // The new file takes the old one's place with its permissions and, where
    // allowed, its owner.
    ::fchmod(file.Get(), old.st_mode & 07777);
    struct stat made {};
    if (::fstat(file.Get(), &made) == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid))
      (void)::fchown(file.Get(), old.st_uid, old.st_gid);
  }

  if (const int error = writeAll(file.Get(), Data, fault)) return failed(TStep::Write, error);
  if (::fsync(file.Get()) != 0) return failed(TStep::Sync, errno);
  if (fault == TFault::EnospcAtCommit) return failed(TStep::Sync, ENOSPC);
  if (const int error = file.Close()) return failed(TStep::Close, error);
  if (::rename(temporary.Get(), target.constData()) != 0) return failed(TStep::Rename, errno);
  temporary.Keep();

  const QByteArray folder = target.left(std::max(1, int(target.lastIndexOf('/'))));
  TFileDescriptor directory(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.Get() < 0) return failed(TStep::SyncFolder, errno);
  if (::fsync(directory.Get()) != 0 && !folderSyncUnsupported(errno))
    return failed(TStep::SyncFolder, errno);
  return {};
}
