#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// What a project load found. A load that is not complete (damaged, a media
// class unknown here, or a newer format) keeps what it could read but never
// becomes the save target.
struct TLoadResult {
  bool FileMissing = false;
  bool Read = false;  // the file was opened and reading began
  bool Damaged = false;
  std::int64_t DamageOffset = -1;
  QString DamageReason;
  QStringList UnknownClasses;
  bool NewerVersion = false;
  QString FileVersion;
  // Properties and values passed over (not modelled here); harmless.
  QStringList Warnings;

  bool IsComplete() const {
    return Read && !FileMissing && !Damaged && UnknownClasses.isEmpty() && !NewerVersion;
  }
};
