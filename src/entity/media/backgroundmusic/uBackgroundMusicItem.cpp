/*
 * Declares a background-music item's stored properties: SoundPath, plus a SerializeData entry that
 * writes nothing and, when read, converts SoundPath through ConvertMediaPath with the owning
 * media.
 */
#include "entity/media/backgroundmusic/uBackgroundMusicItem.h"

#include "common/components/persist/uPropertyList.h"
#include "entity/media/common/uMediaPath.h"

void TBackgroundMusicItem::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  List.String("SoundPath", &TBackgroundMusicItem::SoundPath);
  List.Custom<TBackgroundMusicItem>(
      "SerializeData", [](TBackgroundMusicItem&, TObjectWriter&) {},
      [](TBackgroundMusicItem& I, TObjectReader&) {
        I.SoundPath = ConvertMediaPath(I.FOwner, I.SoundPath);
      });
}
