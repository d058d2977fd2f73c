#pragma once

#include <QString>

#include "entity/media/text/uMediaObject_Text_Basic.h"

// The date-time media ("日期时间"): a read-only text whose text is the
// current date and/or time in the chosen format.
class TMediaObject_DateTime : public TMediaObject_Text_Basic {
 public:
  TMediaObject_DateTime();
  const char* ClassName() const override { return "TMediaObject_DateTime"; }

  // "00:00", "00-00 00:00", "00-00-00 00:00" or "x年x月x日".
  QString DateTimeFormat = QStringLiteral("00:00");

  // Builds the TDesignedMedia_DateTime; created from the toolbar its font
  // is 18 points.
  void CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon, bool IsClearActiveCon,
                           bool IsDeSerialize) override;

  std::int32_t WriteMediaData() override;
  std::int32_t ReadMediaData() override;

 protected:
  void DeclareProperties(TPropertyList& List) const override;
  void ReadData(TObjectReader& Reader) override;
  // The time ticks on in Text; the file keeps the text the media was made
  // or read with, so a project is not changed by the clock alone.
  QString StoredText() const override { return FFileText.isNull() ? Text : FFileText; }

 private:
  QString FFileText;  // null until made from the toolbar or read
};
