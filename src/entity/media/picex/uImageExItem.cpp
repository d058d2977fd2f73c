#include "entity/media/picex/uImageExItem.h"

#include "common/components/persist/uPropertyList.h"
#include "common/components/picshow/uPicShowEffects.h"
#include "entity/media/common/uMediaPath.h"

void TImageExItem::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  List.String("ImagePath", &TImageExItem::ImagePath);
  List.Integer("EffectStyle", &TImageExItem::EffectStyle);
  List.Integer("Tag", &TImageExItem::Tag);
  List.Custom<TImageExItem>(
      "SerializeData", [](TImageExItem&, TObjectWriter&) {},
      [](TImageExItem& I, TObjectReader&) {
        I.ImagePath = ConvertMediaPath(I.FOwner, I.ImagePath);
        // A number no transition has (a damaged or foreign file) becomes
        // the random one rather than some style it happens to wrap to.
        if (I.EffectStyle < -1 || I.EffectStyle > TPicShowEffects::EffectCount) I.EffectStyle = 0;
      });
}
