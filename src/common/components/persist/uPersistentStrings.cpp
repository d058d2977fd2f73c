/*
 * Declares the one custom value through which a string list is stored: a list of strings, left out
 * when the list is empty.
 */
#include "common/components/persist/uPersistentStrings.h"

#include "common/components/persist/uObjectReader.h"
#include "common/components/persist/uObjectWriter.h"
#include "common/components/persist/uPropertyList.h"

void TPersistentStrings::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  TCustomValue strings;
  strings.Name = "Strings";
  strings.IsStored = [](const TPersistentObject& O) {
    // An empty list writes nothing, not even the name, so reading leaves Strings as it was.
    return !static_cast<const TPersistentStrings&>(O).Strings.isEmpty();
  };
  strings.Write = [](TPersistentObject& O, TObjectWriter& Writer) {
    Writer.Stream().WriteListBegin();
    for (const QString& line : static_cast<TPersistentStrings&>(O).Strings)
      Writer.Stream().WriteString(line);
    Writer.Stream().WriteListEnd();
  };
  strings.Read = [](TPersistentObject& O, TObjectReader& Reader) {
    QStringList lines;
    Reader.Stream().ReadListBegin();
    while (!Reader.Stream().EndOfList()) lines.append(Reader.Stream().ReadString());
    Reader.Stream().ReadListEnd();
    // Lines are collected first and assigned once, so a read that throws midway leaves Strings
    // unchanged.
    static_cast<TPersistentStrings&>(O).Strings = lines;
  };
  List.AddCustomValue(std::move(strings));
}
