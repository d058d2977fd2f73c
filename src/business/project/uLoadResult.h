#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// What a project load found. A load that is not complete (damaged, a media
// class unknown here, or a newer format) keeps what it could read but never
// becomes the save target.
struct TLoadResult {
  // Refused before anything was read; the programme is as it was.
  bool FileMissing = false;
  bool NotRegularFile = false;  // a folder, a pipe, a device
  bool TooLarge = false;        // beyond csMaxStreamBytes
  std::int64_t FileSize = -1;
  bool Read = false;  // the file was opened and reading began
  bool Damaged = false;
  // The damage is a string beyond csMaxStringBytes.
  bool LimitExceeded = false;
  std::int64_t DamageOffset = -1;
  QString DamageReason;
  QStringList UnknownClasses;
  bool NewerVersion = false;
  QString FileVersion;
  // Properties and values passed over (not modelled here); harmless.
  QStringList Warnings;

  bool IsRefused() const { return FileMissing || NotRegularFile || TooLarge; }
  bool IsComplete() const {
    return Read && !IsRefused() && !Damaged && UnknownClasses.isEmpty() && !NewerVersion;
  }
};
