/*
 * Handles the slideshow media's settings. DeclareProperties maps its fields to the stored file,
 * with EnableEffect written negated as "DisableEffect". WriteMediaData and ReadMediaData copy the
 * fields into and out of MediaData slots 0 to 3, with geometry from slot 4 and border from slot 8,
 * each under MediaData's lock. CreateDesignedMedia builds the TDesignedMedia_PICEx that shows the
 * pictures.
 */
#include "entity/media/picex/uMediaObject_PICEx.h"

#include "common/components/persist/uPropertyList.h"
#include "common/params/uIPubConList.h"
#include "entity/media/picex/uDesignedMedia_PICEx.h"

TMediaObject_PICEx::TMediaObject_PICEx() {
  // Covers the items written below: slots 0 to 3, then geometry from 4 and border from 8.
  MediaDataItemCount = 12;
  MediaData->PropertyViewClassName = QStringLiteral("TPropertyView_PICEx");
}

TMediaObject_PICEx::~TMediaObject_PICEx() {
  // Both are reset here, before the members are destroyed, so ImageExList still exists while the
  // designed media and its browse-bar worker shut down.
  ShowedMedia.reset();
  DesignedMedia.reset();
}

void TMediaObject_PICEx::DeclareProperties(TPropertyList& List) const {
  TFramedMediaObject::DeclareProperties(List);
  List.Collection("ImageExList", &TMediaObject_PICEx::ImageExList);
  List.Boolean("AutoModel", &TMediaObject_PICEx::AutoModel);
  List.Integer("AutoModel_PauseTime", &TMediaObject_PICEx::AutoModel_PauseTime);
  List.Boolean<TMediaObject_PICEx>(
      "DisableEffect", [](const TMediaObject_PICEx& M) { return !M.EnableEffect; },
      [](TMediaObject_PICEx& M, bool V) { M.EnableEffect = !V; });
  DeclareGeometry(List);
  DeclareBorder(List);
}

std::int32_t TMediaObject_PICEx::WriteMediaData() {
  auto guard = MediaData->Lock();
  // The picture-list editor changes this very list.
  MediaData->SetItem(0, QStringLiteral("图片列表"), QVariant::fromValue(&ImageExList));
  MediaData->SetItem(1, QStringLiteral("是否自动播放"), AutoModel);
  MediaData->SetItem(2, QStringLiteral("播放的停顿时间(秒)"), AutoModel_PauseTime);
  MediaData->SetItem(3, QStringLiteral("是否开启显示特效"), EnableEffect);
  WriteGeometryItems(4);
  WriteBorderItems(8);
  return 0;
}

std::int32_t TMediaObject_PICEx::ReadMediaData() {
  auto guard = MediaData->Lock();
  // Slot 0 is never read back: it holds a pointer to ImageExList itself, so the editor's changes
  // are already in the list.
  AutoModel = MediaData->ItemBoolean(1, AutoModel);
  AutoModel_PauseTime = MediaData->ItemInteger(2, AutoModel_PauseTime);
  EnableEffect = MediaData->ItemBoolean(3, EnableEffect);
  ReadGeometryItems(4);
  ReadBorderItems(8);
  return 0;
}

std::int32_t TMediaObject_PICEx::CurrentPicIndex() const {
  return FCurrentPicIndex;
}

void TMediaObject_PICEx::SetCurrentPicIndex(std::int32_t Value) {
  FCurrentPicIndex = Value;
}

void TMediaObject_PICEx::CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon,
                                             bool IsClearActiveCon, bool IsDeSerialize) {
  TMediaObject::CreateDesignedMedia(aMediaTag, IsActiveCon, IsClearActiveCon, IsDeSerialize);
  // Any designed media left from before, including one the base call made, is dropped before the
  // list changes and a new one is built.
  DesignedMedia.reset();
  // When deserializing, the list already comes from the file, so no dialog is shown.
  if (!IsDeSerialize) {
    if (IPubConList* controls = PubConList()) {
      // An empty result, as from a cancelled dialog, adds nothing and keeps the existing items.
      const QStringList files = controls->OpenPictures(QString());
      // Held while appending, because the browse bar's worker may read the list at the same time.
      auto lock = ImageExList.Lock();
      for (const QString& file : files) ImageExList.Add().ImagePath = file;
    }
  }
  // Built after the list is filled, so it starts with the chosen pictures.
  DesignedMedia = std::make_unique<TDesignedMedia_PICEx>(this, IsDeSerialize);
}
