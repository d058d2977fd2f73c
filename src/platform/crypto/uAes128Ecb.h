#pragma once

#include <QByteArray>

// AES-128 in ECB mode over whole 16-byte blocks, no padding: the cipher of
// the remembered-password file, whose format fixes mode and padding.
class TAes128Ecb {
 public:
  static constexpr int csBlock = 16;

  // Key: exactly 16 bytes. Data: a whole number of blocks. Empty on error.
  static QByteArray Encrypt(const QByteArray& Key, const QByteArray& Data);
  static QByteArray Decrypt(const QByteArray& Key, const QByteArray& Data);
};
