#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The texts of the date-time media. Year, month, day and hour are written
// without leading zeros; only the minute has two digits.
class TDateTimeText {
 public:
  // The four stored formats, in the order the property row lists them.
  static const QStringList& Formats();
  // The text Format gives for Time ("00:00" -> "9:05", "00-00 00:00" ->
  // "3-7 9:05", "00-00-00 00:00" -> "2010-3-7 9:05", "x年x月x日" ->
  // "2010年3月7日"); an unknown format gives an empty text.
  static QString Text(const QString& Format, const QDateTime& Time);
};
