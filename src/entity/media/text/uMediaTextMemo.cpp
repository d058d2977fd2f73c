/*
 * Splits a text into memo lines and declares the memo's stored colour, font and lines.
 */
#include "entity/media/text/uMediaTextMemo.h"

#include <QRegularExpression>

#include "common/components/persist/uPropertyList.h"

QStringList TMediaTextMemo::SplitLines(const QString& Text) {
  if (Text.isEmpty()) return {};
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  QStringList lines = Text.split(lineBreak);
  // Only one trailing empty piece is dropped. "a" and one break gives "a"; "a" and two breaks
  // gives "a" and an empty line; a lone break gives one empty line.
  if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

void TMediaTextMemo::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  List.Color("Color", &TMediaTextMemo::Color);
  List.Object("Font", &TMediaTextMemo::Font);
  List.Object("Lines", &TMediaTextMemo::Lines);
}
