#include "entity/designed/uMediaObject.h"

#include "common/components/persist/uObjectReader.h"
#include "common/components/persist/uObjectWriter.h"
#include "common/components/persist/uPropertyList.h"
#include "common/params/uIPubConList.h"
#include "common/params/uPublicParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/designed/uIFilePathConverter.h"

TMediaObject::TMediaObject() : MediaData(std::make_shared<TMediaData>()) {}

TMediaObject::~TMediaObject() {
  // A property view may still hold the bag: cut its way back to us.
  auto guard = MediaData->Lock();
  MediaData->_IMediaObject = nullptr;
}

void TMediaObject::initialise() {
  auto guard = MediaData->Lock();
  MediaData->Clear();
  for (std::int32_t i = 0; i < MediaDataItemCount; ++i) MediaData->Add();
  MediaData->_IMediaObject = this;
  WriteMediaData();
}

void TMediaObject::RefreshMedia() {
  if (DesignedMedia) DesignedMedia->RefreshMedia();
}

void TMediaObject::CreateDesignedMedia(std::int32_t aMediaTag, bool, bool, bool) {
  if (DesignedObject && DesignedObject->MediaPage) {
    MediaPage = DesignedObject->MediaPage;
    ScenePage = DesignedObject->ScenePage;
  }
  FMediaTag = aMediaTag;
}

void TMediaObject::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  List.Integer("MediaTag", &TMediaObject::FMediaTag);
  List.Custom<TMediaObject>(
      "MediaObjectData", [](TMediaObject& M, TObjectWriter& W) { M.WriteData(W); },
      [](TMediaObject& M, TObjectReader& R) { M._ReadData(R); });
}

void TMediaObject::_ReadData(TObjectReader& Reader) {
  // The stored MediaTag has been read by now; passing it on keeps a network
  // video a network video when its face is rebuilt.
  if (!DesignedMedia) CreateDesignedMedia(FMediaTag, false, false, true);
  // The extra data is read even when the face failed to build, so that the
  // stream stays in step; such an item is removed after the load.
  ReadData(Reader);
  if (DesignedObject && DesignedObject->IfFailCreate) return;
  WriteMediaData();
  RefreshMedia();
}

QString TMediaObject::ConvertFilePath(const QString& FileName) const {
  return FFilePathConverter ? FFilePathConverter->ConvertFilePath(FileName) : FileName;
}

IPubConList* TMediaObject::PubConList() {
  if (!Sys || !Sys->FPublicObject || !Sys->FPublicObject->FPubParameter) return nullptr;
  return Sys->FPublicObject->FPubParameter->_IPubConList.get();
}
