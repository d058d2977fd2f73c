#pragma once

#include <QString>
#include <chrono>
#include <cstdint>

#include "platform/av/uAvResult.h"
#include "platform/net/uSocketFd.h"

// The file a recording is written into while it runs: "<target>.recording"
// beside the target, renamed onto the target once the recording is
// finished. A start that fails therefore leaves the target as it was (an
// earlier recording, or whatever else sits at that path), and a recording
// that never finished (the program killed, the machine gone down) never
// passes for a whole file.
//
// The file is made afresh, never opened where something exists already (a
// device or a pipe would swallow or block the recording), and locked for as
// long as this process writes it: an unfinished recording is one whose file
// is there with nobody holding its lock. While it is written it is listed
// in the unfinished-recordings folder, so that the next start finds it
// wherever it is (TUnfinishedRecordings).
//
// Room on the disk is kept ahead of the writing position: the file reserves
// (without growing) the next megabytes, so that a disk that another program
// fills up still leaves the room to finish the recording properly. The
// free space is watched as well: MakeRoom answers false from the moment
// the disk is all but full or nothing more could be reserved.
class TRecordingFile {
 public:
  // Below this, a recording does not start: a show fills megabytes a minute.
  static constexpr std::int64_t kMinFreeBytes = std::int64_t(200) << 20;

  static QString TemporaryNameFor(const QString& target);
  // The temporary file of a recording is there, a regular file, and no
  // process writes it any more.
  static bool IsUnfinished(const QString& temporary);
  // A recording to target is being written now, by this process or another.
  static bool IsBeingRecorded(const QString& target);
  // Space the user may still fill in the folder, or -1 when unknown.
  static std::int64_t FreeBytes(const QString& folder);
  // The path a recording to target really writes: a link is followed to the
  // file it names.
  static QString ResolvedTarget(const QString& target);
  // Why nothing can be recorded to target: it exists and is not a regular
  // file (a folder, a device, a pipe, a socket), or its disk has less than
  // minFreeBytes free. Success otherwise.
  static TAvResult CheckTarget(const QString& target, std::int64_t minFreeBytes);

  TRecordingFile() = default;
  // A file neither committed nor left unfinished is removed: nothing of
  // the recording is worth keeping (its start failed).
  ~TRecordingFile();
  TRecordingFile(const TRecordingFile&) = delete;
  TRecordingFile& operator=(const TRecordingFile&) = delete;

  // listFolder: where unfinished recordings are listed (empty: not listed).
  TAvResult Create(const QString& target, const QString& listFolder, std::int64_t minFreeBytes);
  int Fd() const { return FFd.Get(); }
  bool IsOpen() const { return FFd.Valid(); }
  const QString& Target() const { return FTarget; }
  const QString& Temporary() const { return FTemporary; }

  // Called before writing up to end. False once the disk is full (or
  // nearly): what is reserved already still takes the finishing writes.
  bool MakeRoom(std::int64_t end);
  bool DiskFull() const { return FDiskFull; }

  // The recording is complete at size bytes: written to the disk, renamed
  // onto the target, no longer listed.
  TAvResult Commit(std::int64_t size);
  // The file stays as it is, listed, for a repair.
  void LeaveUnfinished();

 private:
  void Discard();
  void Unlist();

  TSocketFd FFd;
  QString FTarget;
  QString FTemporary;
  QString FListFile;
  bool FReserving = true;
  bool FDiskFull = false;
  std::int64_t FReservedEnd = 0;
  std::chrono::steady_clock::time_point FNextSpaceCheck;
};
