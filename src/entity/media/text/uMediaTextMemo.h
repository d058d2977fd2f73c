#pragma once

#include <QString>
#include <cstdint>

#include "common/components/persist/uPersistentObject.h"
#include "common/components/persist/uPersistentStrings.h"
#include "entity/media/text/uMediaFont.h"

// What the text family keeps of its editing memo: the component stored in
// "MediaObjectData" (class "TMemo_AutoSize"), holding the memo colour, the
// font and the lines. The model owns it, so a project reads and writes
// completely whether or not the designed face exists.
class TMediaTextMemo : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TMemo_AutoSize"; }

  std::int32_t Color = std::int32_t(0xFF000005);  // clWindow
  TMediaFont Font;
  TPersistentStrings Lines;

  // The memo's lines for a text, split as a multi-line edit splits it (at
  // CR LF, CR or LF); a text ending in a line break has no empty last line.
  static QStringList SplitLines(const QString& Text);

 protected:
  void DeclareProperties(TPropertyList& List) const override;
};
