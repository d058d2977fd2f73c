#include "entity/media/backgroundmusic/uBackgroundMusicList.h"

#include "common/components/persist/uPropertyList.h"

void TBackgroundMusicList::DeclareProperties(TPropertyList& List) const {
  TPersistentCollectionOf::DeclareProperties(List);
  List.Integer("CurrentIndex", &TBackgroundMusicList::CurrentIndex);
}
