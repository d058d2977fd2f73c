/*
 * Turns a time into the date-time media's text: the format string is looked up in a fixed list,
 * and its position picks how the date parts and one shared hour-and-minute clock are joined.
 */
#include "entity/media/datetime/uDateTimeText.h"

const QStringList& TDateTimeText::Formats() {
  static const QStringList formats = {QStringLiteral("00:00"), QStringLiteral("00-00 00:00"),
                                      QStringLiteral("00-00-00 00:00"),
                                      QStringLiteral("x年x月x日")};
  return formats;
}

QString TDateTimeText::Text(const QString& Format, const QDateTime& Time) {
  const QDate date = Time.date();
  const QTime time = Time.time();
  const QString clock =
      QStringLiteral("%1:%2").arg(time.hour()).arg(time.minute(), 2, 10, QLatin1Char('0'));
  // Only an exact match finds a position; any other string gives -1 and the empty text. For 9:05
  // the clock is "9:05": the hour is not padded, the minute is padded to two digits.
  switch (Formats().indexOf(Format)) {
    case 0:
      return clock;
    case 1:
      return QStringLiteral("%1-%2 %3").arg(date.month()).arg(date.day()).arg(clock);
    case 2:
      return QStringLiteral("%1-%2-%3 %4")
          .arg(date.year())
          .arg(date.month())
          .arg(date.day())
          .arg(clock);
    case 3:
      return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
    default:
      return {};
  }
}
