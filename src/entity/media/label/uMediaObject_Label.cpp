/*
 * Label model: the caption goes to item 0 and transparency to item 1; geometry starts at item 2
 * and the border at item 6, out of ten items. Each read and write holds the media data lock.
 */
#include "entity/media/label/uMediaObject_Label.h"

#include "common/params/uIPubConList.h"
#include "entity/media/label/uDesignedMedia_Label.h"

TMediaObject_Label::TMediaObject_Label() {
  Width = 100;
  Height = 20;
  MediaDataItemCount = 10;
  MediaData->PropertyViewClassName = QStringLiteral("TPropertyView_Label");
}

std::int32_t TMediaObject_Label::WriteMediaData() {
  auto guard = MediaData->Lock();
  MediaData->SetItem(0, QStringLiteral("文字标题"), Caption);
  MediaData->SetItem(1, QStringLiteral("文字是否透明"), TMediaData::BoolToStr(IsTransparent));
  WriteGeometryItems(2);
  WriteBorderItems(6);
  return 0;
}

std::int32_t TMediaObject_Label::ReadMediaData() {
  auto guard = MediaData->Lock();
  Caption = MediaData->ItemString(0);
  // The current value is passed as the fallback, so an unreadable item leaves it unchanged.
  IsTransparent = MediaData->ItemBoolean(1, IsTransparent);
  ReadGeometryItems(2);
  ReadBorderItems(6);
  return 0;
}

void TMediaObject_Label::CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon,
                                             bool IsClearActiveCon, bool IsDeSerialize) {
  TMediaObject::CreateDesignedMedia(aMediaTag, IsActiveCon, IsClearActiveCon, IsDeSerialize);
  DesignedMedia.reset();
  if (!IsDeSerialize) {
    // Made by hand, the label takes the controls' input text as its caption before its designed
    // media shows it. Without a control list the caption stays as it was.
    if (IPubConList* controls = PubConList()) Caption = controls->GetInputText(QString());
  }
  DesignedMedia = std::make_unique<TDesignedMedia_Label>(this, IsDeSerialize);
}
