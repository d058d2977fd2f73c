#pragma once

#include <QStringList>

#include "common/components/persist/uPersistentObject.h"

// A list of strings stored as the custom value "Strings": tag 1, each line
// as a string, tag 0 (how a memo's "Lines.Strings" is stored). An empty list
// is not stored.
class TPersistentStrings : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TStrings"; }

  QStringList Strings;

 protected:
  void DeclareProperties(TPropertyList& List) const override;
};
