/*
 * Two text helpers that work one UTF-16 code unit at a time. One reads a trailing colon-and-port
 * from an address; the other escapes the characters that would split or reorder a single line of
 * output.
 */
#include "uStringEx.h"

int TStringEx::GetCommInTVAdress(const QString& TVAdress) {
  // Every tail taken at an earlier colon still contains the last colon, so in practice only the
  // text after the last colon can be accepted.
  for (qsizetype i = TVAdress.size() - 1; i >= 0; --i) {
    if (TVAdress[i] != QLatin1Char(':')) continue;
    const QString tail = TVAdress.mid(i + 1);
    // Plain decimal digits only: no sign, blanks, hex or octal forms.
    bool allDigits = !tail.isEmpty();
    for (QChar c : tail) allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!allDigits) continue;
    bool ok = false;
    // Digits alone can still overflow an int (for example "99999999999"); ok is then false and the
    // colon is skipped.
    const int port = tail.toInt(&ok);
    // Values outside 1..65535, such as "host:0" or "host:70000", fall through and end in 0.
    if (ok && port >= 1 && port <= 65535) return port;
  }
  return 0;
}

namespace {

// These are the line and paragraph separators and the bidirectional marks, embeddings, overrides
// and isolates; all of them change layout without showing.
bool breaksOrReorders(char16_t c) {
  return c == 0x2028 || c == 0x2029 || (c >= 0x200E && c <= 0x200F) ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Upper-case hex padded with zeros to Digits; a wider value keeps all of its digits.
QString hex(char16_t c, int Digits) {
  return QString::number(int(c), 16).toUpper().rightJustified(Digits, QLatin1Char('0'));
}

}  // namespace

QString TStringEx::Printable(const QString& Text) {
  QString out;
  out.reserve(Text.size());
  for (QChar ch : Text) {
    const char16_t c = ch.unicode();
    switch (c) {
      case u'\n':
        out += QLatin1String("\\n");
        continue;
      case u'\r':
        out += QLatin1String("\\r");
        continue;
      case u'\t':
        out += QLatin1String("\\t");
        continue;
      default:
        break;
    }
    // Covers the C0 controls other than the three named above, DEL and the C1 range; for example
    // ESC (0x1B) becomes "\x1B".
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
      out += QLatin1String("\\x") + hex(c, 2);
    else if (breaksOrReorders(c))
      out += QLatin1String("\\u{") + hex(c, 4) + QLatin1Char('}');
    else
      out += ch;
  }
  return out;
}
