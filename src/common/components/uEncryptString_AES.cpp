/*
 * Converts a password to the remembered-password line and back. Encrypt encodes the password as
 * GB18030 and zero-fills it to whole 16-byte blocks. It puts the byte length in front as 8
 * little-endian bytes, encrypts the blocks with the key from keyBytes and returns upper-case
 * hexadecimal. Decrypt reverses these steps and refuses any line whose form, length or zero fill
 * does not fit.
 */
#include "common/components/uEncryptString_AES.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <cctype>

#include "platform/crypto/uAes128Ecb.h"

namespace {
constexpr int kLengthBytes = 8;
}  // namespace

QByteArray TEncryptString_AES::keyBytes() const {
  // The pass phrase is cut to 16 bytes, and a shorter one is padded with zeros, so the key is
  // always exactly one block.
  QByteArray key = Key.toLatin1().left(TAes128Ecb::csBlock);
  key.append(QByteArray(TAes128Ecb::csBlock - key.size(), '\0'));
  return key;
}

QByteArray TEncryptString_AES::Encrypt(const QString& Password) const {
  QStringEncoder encoder("GB18030");
  QByteArray plain = encoder.encode(Password);
  const quint64 length = static_cast<quint64>(plain.size());
  // Example: a 5-byte password gives 1 block with 11 zeros; 16 bytes give 1 block with no fill. An
  // empty password gives 0 blocks, so the line is the 8 length bytes alone: 16 hex digits.
  const qsizetype blocks = (plain.size() + TAes128Ecb::csBlock - 1) / TAes128Ecb::csBlock;
  plain.append(QByteArray(blocks * TAes128Ecb::csBlock - plain.size(), '\0'));
  QByteArray out(kLengthBytes, '\0');
  for (int i = 0; i < kLengthBytes; ++i) out[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  out += TAes128Ecb::Encrypt(keyBytes(), plain);
  return out.toHex().toUpper();
}

bool TEncryptString_AES::Decrypt(const QByteArray& Line, QString& Password) const {
  Password.clear();
  const QByteArray hex = Line.trimmed();
  if (hex.size() % 2 != 0) return false;
  // QByteArray::fromHex skips invalid characters instead of failing, so every character is checked
  // first.
  for (char c : hex)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  const QByteArray bytes = QByteArray::fromHex(hex);
  if (bytes.size() < kLengthBytes || (bytes.size() - kLengthBytes) % TAes128Ecb::csBlock != 0)
    return false;
  quint64 length = 0;
  for (int i = kLengthBytes - 1; i >= 0; --i)
    length = (length << 8) | static_cast<unsigned char>(bytes[i]);
  const QByteArray cipher = bytes.mid(kLengthBytes);
  // A length beyond the encrypted bytes cannot come from Encrypt, so the line is refused.
  if (length > static_cast<quint64>(cipher.size())) return false;
  const QByteArray plain = TAes128Ecb::Decrypt(keyBytes(), cipher);
  if (plain.size() != cipher.size()) return false;
  // What lies past the length must be the zeros the writer filled in: with
  // another key it is noise.
  const QByteArray fill = plain.mid(static_cast<qsizetype>(length));
  if (fill.count('\0') != fill.size()) return false;
  QStringDecoder decoder("GB18030");
  Password = decoder.decode(plain.left(static_cast<qsizetype>(length)));
  // Bytes that are not valid GB18030 also refuse the line.
  return !decoder.hasError();
}
