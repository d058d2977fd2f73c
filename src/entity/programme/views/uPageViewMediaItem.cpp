/*
 * Declares a placement's stored properties. The media it places is written as the page's serialize
 * index and read back into DesignedObjectIndex only, so the item stays without media until its
 * list resolves it.
 */
#include "entity/programme/views/uPageViewMediaItem.h"

#include "common/components/persist/uObjectReader.h"
#include "common/components/persist/uObjectWriter.h"
#include "common/components/persist/uPropertyList.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/views/uPageViewMediaList.h"

TPageViewMediaItem::TPageViewMediaItem(TPageViewMediaList* aList)
    : ScenePage(aList ? aList->ScenePage : nullptr) {}

void TPageViewMediaItem::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  List.Boolean("Visible", &TPageViewMediaItem::Visible);
  List.Integer("Top", &TPageViewMediaItem::Top);
  List.Integer("Left", &TPageViewMediaItem::Left);
  List.Integer("Height", &TPageViewMediaItem::Height);
  List.Integer("Width", &TPageViewMediaItem::Width);
  List.Integer("ZIndex", &TPageViewMediaItem::ZIndex);
  List.Custom<TPageViewMediaItem>(
      "SerializeData",
      [](TPageViewMediaItem& M, TObjectWriter& W) {
        // Without a page, TScenePage::csNoMediaIndex is written.
        W.Stream().WriteInteger(M.ScenePage ? M.ScenePage->MediaSerializeIndex(M.MediaObject)
                                            : TScenePage::csNoMediaIndex);
      },
      [](TPageViewMediaItem& M, TObjectReader& R) {
        M.DesignedObjectIndex = R.Stream().ReadInteger();
        // Cleared because ResolveMediaObjects fills only items whose media is nullptr.
        M.MediaObject = nullptr;
      });
}
