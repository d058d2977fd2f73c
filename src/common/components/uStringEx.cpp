#include "uStringEx.h"

int TStringEx::GetCommInTVAdress(const QString& TVAdress) {
  for (qsizetype i = TVAdress.size() - 1; i >= 0; --i) {
    if (TVAdress[i] != QLatin1Char(':')) continue;
    const QString tail = TVAdress.mid(i + 1);
    // Plain decimal digits only: no sign, blanks, hex or octal forms.
    bool allDigits = !tail.isEmpty();
    for (QChar c : tail) allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!allDigits) continue;
    bool ok = false;
    const int port = tail.toInt(&ok);
    if (ok && port >= 1 && port <= 65535) return port;
  }
  return 0;
}
