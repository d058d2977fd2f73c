#pragma once

#include <QString>
#include <QtGlobal>

// What the upload windows and the command line show and check about an
// upload, kept in one place so that both say the same.
class TUploadText {
 public:
  // The subject's length in the service's code page (GBK): two bytes for
  // every character beyond ASCII.
  static int AnsiBytes(const QString& Text);
  // Why the subject cannot be sent; empty when it can. At most 100 bytes
  // (50 Chinese characters) and not blank.
  static QString Refusal(const QString& Subject);
  // Megabytes with two decimals, cut rather than rounded ("3.99" for
  // 3.999), so that a size is never shown larger than it is.
  static QString Megabytes(qint64 Bytes);
  static QString Megabytes(double Value);
  // The progress bar's place (0 to 100) for a phase's percentage: the
  // first phase fills the first half, the second the rest.
  static int BarPosition(int Phase, int Percent);
};
