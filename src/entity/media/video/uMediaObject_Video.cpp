#include "entity/media/video/uMediaObject_Video.h"

#include "common/components/persist/uPropertyList.h"

TMediaObject_Video::TMediaObject_Video() {
  MediaDataItemCount = 11;
  MediaData->PropertyViewClassName = QStringLiteral("TPropertyView_Video");
}

void TMediaObject_Video::DeclareProperties(TPropertyList& List) const {
  TFramedMediaObject::DeclareProperties(List);
  List.Collection("VideoFilesList", &TMediaObject_Video::VideoFilesList);
  List.Boolean("IsAutoPlay", &TMediaObject_Video::IsAutoPlay);
  List.Boolean("IsRepeat", &TMediaObject_Video::IsRepeat);
  DeclareGeometry(List);
  DeclareBorder(List);
}

std::int32_t TMediaObject_Video::WriteMediaData() {
  auto guard = MediaData->Lock();
  // The panel's list editor changes the list object itself.
  MediaData->SetItem(0, QStringLiteral("视频列表"), QVariant::fromValue(&VideoFilesList));
  MediaData->SetItem(1, QStringLiteral("是否自动播放"), IsAutoPlay);
  MediaData->SetItem(2, QStringLiteral("是否循环播放"), IsRepeat);
  WriteGeometryItems(3);
  WriteBorderItems(7);
  return 0;
}

std::int32_t TMediaObject_Video::ReadMediaData() {
  auto guard = MediaData->Lock();
  IsAutoPlay = MediaData->ItemBoolean(1, IsAutoPlay);
  IsRepeat = MediaData->ItemBoolean(2, IsRepeat);
  ReadGeometryItems(3);
  ReadBorderItems(7);
  return 0;
}
