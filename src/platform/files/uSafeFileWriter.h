#pragma once

#include <QByteArray>
#include <QString>
#include <string>

// Replaces a file's contents as one step: whoever reads the file, and
// whatever stops the program or the computer meanwhile, finds either the
// whole old file or the whole new one, never a stub.
//
// The bytes go into a new file beside the target; every write is checked (a
// short write goes on with the rest, an error stops), the new file is flushed
// to the disk and closed, renamed over the target, and the folder is flushed
// so that the rename itself is on the disk. A failure before the rename
// removes the new file and leaves the target exactly as it was. A target that
// is a symbolic link is written through the link; one that exists but is no
// regular file (a folder, a pipe, a device) is refused.
//
// Tests inject a fault through the environment:
//   CADMYRA_WRITE_FAULT=<fault>[:<end of the file name>]
// with <fault> one of
//   short-write       the disk fills half way through the data
//   enospc-at-commit  flushing the file to the disk fails for want of space
//   read-only-folder  no file may be made in the target's folder
// and, when a name is given, only files whose name ends with it affected.
class TSafeFileWriter {
 public:
  enum class TStep { None, Target, Create, Write, Sync, Close, Rename, SyncFolder };

  struct TResult {
    TStep Step = TStep::None;
    int Error = 0;  // errno of the failed call; 0 for a target that is no regular file

    bool Ok() const { return Step == TStep::None; }
    // Why, in the user's words ("磁盘空间不足"); empty for success.
    QString Cause() const;
    // The system's own words, for logs and the command line.
    std::string SystemMessage() const;
  };

  static constexpr const char* csFaultVariable = "CADMYRA_WRITE_FAULT";

  static TResult Write(const QString& FileName, const QByteArray& Data);
  // The same, for a file only its owner may read (a secret): made 0600 from
  // its first byte on, whatever mode an older file had.
  static TResult WritePrivate(const QString& FileName, const QByteArray& Data);

 private:
  static TResult write(const QString& FileName, const QByteArray& Data, bool Private);
};
