#pragma once

#include <QByteArray>
#include <QString>

// The remembered password's line: upper-case hexadecimal of the password's
// length (8 bytes, little-endian) followed by the password (GB18030 bytes,
// a superset of GBK) in AES-128-ECB, the last block filled with zeros. The
// key is the pass phrase's first 16 bytes, zero-filled; no derivation.
class TEncryptString_AES {
 public:
  // The pass phrase files were written with; a setting may name another.
  static constexpr const char* csDefaultKey = "PLXHANU738465RW";

  explicit TEncryptString_AES(QString aKey = QString::fromLatin1(csDefaultKey))
      : Key(std::move(aKey)) {}

  QString Key;

  QByteArray Encrypt(const QString& Password) const;
  // False for a line that is not of this format (the password is then
  // empty): bad hexadecimal, a length beyond the blocks, a wrong key.
  bool Decrypt(const QByteArray& Line, QString& Password) const;

 private:
  QByteArray keyBytes() const;
};
