#include <gtest/gtest.h>

#include "common/components/uStringEx.h"

namespace {

// Text from a file printed to a log or standard error: one line, whatever
// it holds, and readable where it is harmless.
TEST(PrintableText, ControlAndLineBreakingCharactersAreEscaped) {
  const struct {
    QString text;
    QString printed;
  } rows[] = {
      {QStringLiteral("/home/me/项目/a.png"), QStringLiteral("/home/me/项目/a.png")},
      {QStringLiteral("C:\\pic\\a.png"), QStringLiteral("C:\\pic\\a.png")},
      {QStringLiteral("a\nb\rc\td"), QStringLiteral("a\\nb\\rc\\td")},
      {QString::fromUtf16(u"x\u001b[31my\u007f\u0085"), QStringLiteral("x\\x1B[31my\\x7F\\x85")},
      {QString(QChar(0)) + 'z', QStringLiteral("\\x00z")},
      {QString::fromUtf16(u"a\u2028b\u202Ec"), QStringLiteral("a\\u{2028}b\\u{202E}c")},
  };
  for (const auto& row : rows) {
    const QString printed = TStringEx::Printable(row.text);
    EXPECT_EQ(printed, row.printed) << row.printed.toStdString();
    EXPECT_FALSE(printed.contains('\n'));
  }
}

}  // namespace
