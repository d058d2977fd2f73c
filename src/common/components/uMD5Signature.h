#pragma once

#include <QByteArray>
#include <QString>

// The MD5 digest of a whole file as hexadecimal text, and the check of a
// file against a published digest (letter case ignored). A missing or
// unreadable file never matches, nor does an empty digest.
class TMD5Signature {
 public:
  // Empty when the file cannot be read.
  static QString FileSignature(const QString& Path);
  static QString DataSignature(const QByteArray& Data);
  static bool Matches(const QString& Path, const QString& Signature);
};
