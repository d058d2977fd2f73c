/*
 * Holds the page-flip text's settings and moves them between the stored properties, the media-data
 * bag and the designed face. The constructor sizes the bag to the text rows plus three more.
 * WriteMediaData and ReadMediaData keep the automatic mode in rows 14 and 15, while row 13 hands
 * out the list object itself. CreateDesignedMedia builds a TDesignedMedia_RollText; only a media
 * that is not being deserialized first fetches its list.
 */
#include "entity/media/rolltext/uMediaObject_RollText.h"

#include "common/components/persist/uPropertyList.h"
#include "common/params/uIPubConList.h"
#include "entity/media/rolltext/uDesignedMedia_RollText.h"

TMediaObject_RollText::TMediaObject_RollText() {
  Width = 200;
  // The three rows after the text rows are the list (13), the automatic flag (14) and the pause
  // time (15).
  MediaDataItemCount = TextItemCount + 3;
  MediaData->PropertyViewClassName = QStringLiteral("TPropertyView_RollText");
}

TMediaObject_RollText::~TMediaObject_RollText() {
  // The two media are released in the body, so they go while TextList, which they read, still
  // exists.
  ShowedMedia.reset();
  DesignedMedia.reset();
}

void TMediaObject_RollText::DeclareProperties(TPropertyList& List) const {
  TMediaObject_Text_Basic::DeclareProperties(List);
  List.Object("TextList", &TMediaObject_RollText::TextList);
  List.Boolean("AutoModel", &TMediaObject_RollText::AutoModel);
  List.Integer("AutoModel_PauseTime", &TMediaObject_RollText::AutoModel_PauseTime);
}

std::int32_t TMediaObject_RollText::WriteMediaData() {
  auto guard = MediaData->Lock();
  WriteTextItems();
  // The panel edits the list object itself.
  MediaData->SetItem(13, QStringLiteral("文字列表"), QVariant::fromValue(&TextList));
  MediaData->SetItem(14, QStringLiteral("是否自动播放"), AutoModel);
  MediaData->SetItem(15, QStringLiteral("播放的停顿时间(秒)"), AutoModel_PauseTime);
  return 0;
}

std::int32_t TMediaObject_RollText::ReadMediaData() {
  auto guard = MediaData->Lock();
  // Row 13 is not read back: the list was edited in place through the pointer stored there.
  ReadTextItems();
  AutoModel = MediaData->ItemBoolean(14, AutoModel);
  AutoModel_PauseTime = MediaData->ItemInteger(15, AutoModel_PauseTime);
  return 0;
}

void TMediaObject_RollText::CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon,
                                                bool IsClearActiveCon, bool IsDeSerialize) {
  TMediaObject::CreateDesignedMedia(aMediaTag, IsActiveCon, IsClearActiveCon, IsDeSerialize);
  // The old designed media is dropped before the list is fetched and the new one is built.
  DesignedMedia.reset();
  if (!IsDeSerialize) {
    if (IPubConList* controls = PubConList()) controls->GetInputTextList(TextList.Strings);
    // An empty list leaves Text as it was.
    if (!TextList.Strings.isEmpty()) Text = TextList.Strings.first();
  }
  DesignedMedia = std::make_unique<TDesignedMedia_RollText>(this, IsDeSerialize);
}
