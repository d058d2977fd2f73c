/*
 * Checks and formats upload text. It counts bytes two per character beyond ASCII, cuts megabytes
 * to two decimals and maps a phase's percentage onto one progress bar.
 */
#include "business/webservice/uUploadText.h"

#include <cmath>

int TUploadText::AnsiBytes(const QString& Text) {
  int bytes = 0;
  // A surrogate pair counts 2 bytes, not 4: the high half is above 0x80 and adds 2, while the low
  // half adds 0.
  for (const QChar c : Text) bytes += c.unicode() < 0x80 ? 1 : (c.isLowSurrogate() ? 0 : 2);
  return bytes;
}

QString TUploadText::Refusal(const QString& Subject) {
  if (AnsiBytes(Subject) > 100) return QStringLiteral("主题不能超过50个字!");
  if (Subject.trimmed().isEmpty()) return QStringLiteral("主题不能为空!");
  return {};
}

QString TUploadText::Megabytes(qint64 Bytes) {
  return Megabytes(double(Bytes) / 1048576.0);
}

QString TUploadText::Megabytes(double Value) {
  // A hair above, so that 0.29 held as 0.28999… still shows as 0.29.
  const double cut = std::trunc(Value * 100 + 1e-6) / 100;
  return QString::number(cut, 'f', 2);
}

int TUploadText::BarPosition(int Phase, int Percent) {
  // Example: Percent 37 in phase 2 gives int(18.5) = 18, then 18 + 50 = 68.
  const int half = int(Percent * 0.5);
  return Phase == 2 ? half + 50 : half;
}
