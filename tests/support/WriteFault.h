#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "platform/files/uSafeFileWriter.h"

// Makes every safe file write of this process (and of the programs it
// starts) fail as named, for as long as it lives: "short-write",
// "enospc-at-commit" or "read-only-folder", optionally followed by ":" and
// the end of the file names it hits.
class TWriteFault {
 public:
  explicit TWriteFault(const QByteArray& Fault) {
    qputenv(TSafeFileWriter::csFaultVariable, Fault);
  }
  ~TWriteFault() { qunsetenv(TSafeFileWriter::csFaultVariable); }
  TWriteFault(const TWriteFault&) = delete;
  TWriteFault& operator=(const TWriteFault&) = delete;
};

// The faults a disk and a folder give, as the table tests walk them.
inline const char* const csWriteFaults[] = {"short-write", "enospc-at-commit", "read-only-folder"};
