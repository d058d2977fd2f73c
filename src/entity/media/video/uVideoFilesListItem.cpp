/*
 * Declares the persisted properties of a list entry. The custom SerializeData property writes
 * nothing; when it is read, it rewrites VideoPath through ConvertMediaPath for the entry's owner.
 */
#include "entity/media/video/uVideoFilesListItem.h"

#include "common/components/persist/uPropertyList.h"
#include "entity/media/common/uMediaPath.h"

void TVideoFilesListItem::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  List.String("VideoPath", &TVideoFilesListItem::VideoPath);
  List.Integer("MediaType", &TVideoFilesListItem::MediaType);
  List.Integer("Tag", &TVideoFilesListItem::Tag);
  List.Custom<TVideoFilesListItem>(
      "SerializeData", [](TVideoFilesListItem&, TObjectWriter&) {},
      [](TVideoFilesListItem& I, TObjectReader&) {
        I.VideoPath = ConvertMediaPath(I.FOwner, I.VideoPath);
      });
}
