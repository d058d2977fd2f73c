/*
 * Computes MD5 digests as lower-case hexadecimal for a file or a byte array, and compares a file
 * with a given digest. An empty string stands for an unreadable file.
 */
#include "common/components/uMD5Signature.h"

#include <QCryptographicHash>
#include <QFile>

QString TMD5Signature::FileSignature(const QString& Path) {
  QFile file(Path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash md5(QCryptographicHash::Md5);
  // addData returns false when reading the file fails partway, which also gives the empty result.
  if (!md5.addData(&file)) return {};
  return QString::fromLatin1(md5.result().toHex());
}

QString TMD5Signature::DataSignature(const QByteArray& Data) {
  return QString::fromLatin1(QCryptographicHash::hash(Data, QCryptographicHash::Md5).toHex());
}

bool TMD5Signature::Matches(const QString& Path, const QString& Signature) {
  const QString wanted = Signature.trimmed();
  if (wanted.isEmpty()) return false;
  const QString actual = FileSignature(Path);
  // toHex writes lower case, so the comparison ignores case to accept digests published in upper
  // case.
  return !actual.isEmpty() && actual.compare(wanted, Qt::CaseInsensitive) == 0;
}
