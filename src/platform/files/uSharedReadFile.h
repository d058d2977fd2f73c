#pragma once

#include <QString>
#include <cstdint>

#include "platform/net/uSocketFd.h"

// A regular file opened for reading under a shared lock: a writer that
// locks its file (a recording does) keeps it from being read half-written,
// and the file cannot be locked for writing while it is read.
class TSharedReadFile {
 public:
  enum class TState { Closed, Open, Missing, NotRegular, InUse, Unreadable };

  TState Open(const QString& Path);
  TState State() const { return FState; }
  std::int64_t Size() const { return FSize; }
  // Up to Count bytes from Position; the count read, -1 on an error.
  std::int64_t ReadAt(std::int64_t Position, char* Data, std::int64_t Count) const;
  void Close();

 private:
  TSocketFd FFd;
  TState FState = TState::Closed;
  std::int64_t FSize = 0;
};
