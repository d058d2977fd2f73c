#pragma once

#include <QString>

class TStringEx {
 public:
  // The port at the end of an address such as "mms://host:8080": the digits
  // after the last colon that forms a valid port, scanning from the right;
  // 0 when there is none.
  static int GetCommInTVAdress(const QString& TVAdress);

  // Text from a file (a path, a name) made fit for one line of a log, of
  // standard error or of the status bar: line breaks, tabs and other
  // control characters, and the characters that reorder or break lines
  // invisibly, are written as escapes ("\n", "\x1B", "\u{2028}"); all else,
  // Chinese included, stays as it is.
  static QString Printable(const QString& Text);
};
