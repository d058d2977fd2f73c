/*
 * Picture model. It declares its persisted properties and maps them to twelve data items: path,
 * transparency, blend, display style, geometry from item 4 and border from item 8. It converts the
 * stored path on reading, builds the designed media, and builds the show panel's face through the
 * page's face registry.
 */
#include "entity/media/pic/uMediaObject_PIC.h"

#include "common/components/persist/uPropertyList.h"
#include "common/params/uIPubConList.h"
#include "common/params/uPublicParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/designed/uIMediaPage.h"
#include "entity/designed/uMediaFaceRegistry.h"
#include "entity/media/pic/uDesignedMedia_PIC.h"

TMediaObject_PIC::TMediaObject_PIC() {
  MediaDataItemCount = 12;
  MediaData->PropertyViewClassName = QStringLiteral("TPropertyView_PIC");
}

void TMediaObject_PIC::DeclareProperties(TPropertyList& List) const {
  TFramedMediaObject::DeclareProperties(List);
  List.String("PICPath", &TMediaObject_PIC::PICPath);
  List.Boolean("IsTransparent", &TMediaObject_PIC::IsTransparent);
  List.Integer("BlendVal", &TMediaObject_PIC::BlendVal);
  List.Integer("SizeModel", &TMediaObject_PIC::SizeModel);
  DeclareGeometry(List);
  DeclareBorder(List);
}

void TMediaObject_PIC::ReadData(TObjectReader& Reader) {
  TFramedMediaObject::ReadData(Reader);
  // The path read from the file goes through ConvertFilePath before any load uses it.
  PICPath = ConvertFilePath(PICPath);
}

std::int32_t TMediaObject_PIC::WriteMediaData() {
  auto guard = MediaData->Lock();
  MediaData->SetItem(0, QStringLiteral("图片路径"), PICPath);
  MediaData->SetItem(1, QStringLiteral("是否透明"), TMediaData::BoolToStr(IsTransparent));
  MediaData->SetItem(2, QStringLiteral("透明度"), QString::number(BlendVal));
  MediaData->SetItem(3, QStringLiteral("显示样式"), SizeModel);
  WriteGeometryItems(4);
  WriteBorderItems(8);
  return 0;
}

std::int32_t TMediaObject_PIC::ReadMediaData() {
  auto guard = MediaData->Lock();
  PICPath = MediaData->ItemString(0);
  IsTransparent = MediaData->ItemBoolean(1, IsTransparent);
  // Each read passes the current value as its fallback, so an unreadable item keeps it.
  BlendVal = MediaData->ItemInteger(2, BlendVal);
  SizeModel = MediaData->ItemInteger(3, SizeModel);
  ReadGeometryItems(4);
  ReadBorderItems(8);
  return 0;
}

void TMediaObject_PIC::CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon,
                                           bool IsClearActiveCon, bool IsDeSerialize) {
  TMediaObject::CreateDesignedMedia(aMediaTag, IsActiveCon, IsClearActiveCon, IsDeSerialize);
  DesignedMedia.reset();
  // No deserialize flag is passed: read or new, the designed media loads its picture at once.
  DesignedMedia = std::make_unique<TDesignedMedia_PIC>(this);
}

void TMediaObject_PIC::CreateShowedMedia() {
  // The old face is dropped first; without a page or a face registry, no new one replaces it.
  ShowedMedia.reset();
  // Without the system's public objects there is no control list, and the face is given a null
  // show panel.
  IPubConList* controls = Sys && Sys->FPublicObject && Sys->FPublicObject->FPubParameter
                              ? Sys->FPublicObject->FPubParameter->_IPubConList.get()
                              : nullptr;
  // The show panel's face comes from the view layer, when there is one.
  if (const TMediaFaceRegistry* faces = MediaPage ? MediaPage->MediaFaces() : nullptr)
    ShowedMedia = faces->CreateShowedMedia(*this, controls ? controls->GetpnlShow() : nullptr);
}
