/*
 * Holds the background music's saved state: the play list and the auto-play and repeat flags.
 * DeclareProperties names them for persistence. WriteMediaData and ReadMediaData move them in and
 * out of three MediaData slots for the property view; the list goes in by pointer, so the view's
 * edits act on it directly. CreateDesignedMedia puts the background-music designed media in place
 * of whatever the base made.
 */
#include "entity/media/backgroundmusic/uMediaObject_BackgroundMusic.h"

#include "common/components/persist/uPropertyList.h"
#include "entity/media/backgroundmusic/uDesignedMedia_BackgroundMusic.h"

TMediaObject_BackgroundMusic::TMediaObject_BackgroundMusic() {
  // Must match the three slots, 0 to 2, that WriteMediaData fills.
  MediaDataItemCount = 3;
  MediaData->PropertyViewClassName = QStringLiteral("TPropertyView_BackgroundMusic");
}

void TMediaObject_BackgroundMusic::DeclareProperties(TPropertyList& List) const {
  TMediaObject::DeclareProperties(List);
  List.Collection("BackgroundMusicList", &TMediaObject_BackgroundMusic::BackgroundMusicList);
  List.Boolean("IsAutoPlay", &TMediaObject_BackgroundMusic::IsAutoPlay);
  List.Boolean("IsRepeat", &TMediaObject_BackgroundMusic::IsRepeat);
}

std::int32_t TMediaObject_BackgroundMusic::WriteMediaData() {
  auto guard = MediaData->Lock();
  // The panel edits the play list in place.
  MediaData->SetItem(0, QStringLiteral("背景音乐列表"), QVariant::fromValue(&BackgroundMusicList));
  MediaData->SetItem(1, QStringLiteral("是否自动播放"), IsAutoPlay);
  MediaData->SetItem(2, QStringLiteral("是否循环播放"), IsRepeat);
  return 0;
}

std::int32_t TMediaObject_BackgroundMusic::ReadMediaData() {
  auto guard = MediaData->Lock();
  // Slot 0 is not read back because it points at the list itself; the current flag values are
  // passed as the fallback.
  IsAutoPlay = MediaData->ItemBoolean(1, IsAutoPlay);
  IsRepeat = MediaData->ItemBoolean(2, IsRepeat);
  return 0;
}

void TMediaObject_BackgroundMusic::CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon,
                                                       bool IsClearActiveCon, bool IsDeSerialize) {
  TMediaObject::CreateDesignedMedia(aMediaTag, IsActiveCon, IsClearActiveCon, IsDeSerialize);
  // Reset first, so the old designed media is destroyed before the new one is built and the two
  // never exist together.
  DesignedMedia.reset();
  DesignedMedia = std::make_unique<TDesignedMedia_BackgroundMusic>(this);
}
