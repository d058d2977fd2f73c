/*
 * Model of the date-time media. It adds DateTimeFormat to the text media's persisted properties
 * and data items. FFileText holds the text to store; it is set when the media is read or first
 * built, so the ticking clock never changes the saved text.
 */
#include "entity/media/datetime/uMediaObject_DateTime.h"

#include "common/components/persist/uPropertyList.h"
#include "entity/media/datetime/uDesignedMedia_DateTime.h"

TMediaObject_DateTime::TMediaObject_DateTime() {
  Width = 180;
  // One item more than the text media uses, for the format written at item 13.
  MediaDataItemCount = TextItemCount + 1;
  MediaData->PropertyViewClassName = QStringLiteral("TPropertyView_DateTime");
}

void TMediaObject_DateTime::DeclareProperties(TPropertyList& List) const {
  TMediaObject_Text_Basic::DeclareProperties(List);
  List.String("DateTimeFormat", &TMediaObject_DateTime::DateTimeFormat);
}

std::int32_t TMediaObject_DateTime::WriteMediaData() {
  auto guard = MediaData->Lock();
  WriteTextItems();
  MediaData->SetItem(13, QStringLiteral("日期时间"), DateTimeFormat);
  return 0;
}

std::int32_t TMediaObject_DateTime::ReadMediaData() {
  auto guard = MediaData->Lock();
  ReadTextItems();
  DateTimeFormat = MediaData->ItemString(13);
  return 0;
}

void TMediaObject_DateTime::ReadData(TObjectReader& Reader) {
  TMediaObject_Text_Basic::ReadData(Reader);
  FFileText = Text;
}

void TMediaObject_DateTime::CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon,
                                                bool IsClearActiveCon, bool IsDeSerialize) {
  TMediaObject::CreateDesignedMedia(aMediaTag, IsActiveCon, IsClearActiveCon, IsDeSerialize);
  DesignedMedia.reset();
  // 18 points at 96 dots per inch: 24 pixels of character height.
  if (!IsDeSerialize) Memo.Font.Height = -24;
  DesignedMedia = std::make_unique<TDesignedMedia_DateTime>(this, IsDeSerialize);
  // Taken after the designed media's constructor has written the current time as text, so a new
  // media stores that first time.
  if (!IsDeSerialize) FFileText = Text;
}
