/*
 * Holds the whiteboard's persisted settings and mirrors them into media-data items for the
 * property view, with the same indices in WriteMediaData and ReadMediaData. CreateDesignedMedia
 * replaces the base class's designed media with a whiteboard one.
 */
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"

#include "common/components/persist/uPropertyList.h"
#include "entity/media/whiteboard/uDesignedMedia_WhiteBoard.h"

TMediaObject_WhiteBoard::TMediaObject_WhiteBoard() {
  // Four items: the picture path, colour, width and height, at indices 0 to 3.
  MediaDataItemCount = 4;
  MediaData->PropertyViewClassName = QStringLiteral("TPropertyView_WhiteBoard");
}

void TMediaObject_WhiteBoard::DeclareProperties(TPropertyList& List) const {
  TMediaObject::DeclareProperties(List);
  List.String("BackGroundPICPath", &TMediaObject_WhiteBoard::BackGroundPICPath);
  List.Color("BackGroundColor", &TMediaObject_WhiteBoard::BackGroundColor);
  List.Integer("Width", &TMediaObject_WhiteBoard::Width);
  List.Integer("Height", &TMediaObject_WhiteBoard::Height);
}

void TMediaObject_WhiteBoard::ReadData(TObjectReader& Reader) {
  TMediaObject::ReadData(Reader);
  // The stored path is converted only after the base class has read the properties.
  BackGroundPICPath = ConvertFilePath(BackGroundPICPath);
}

std::int32_t TMediaObject_WhiteBoard::WriteMediaData() {
  auto guard = MediaData->Lock();
  MediaData->SetItem(0, QStringLiteral("背景图片"), BackGroundPICPath);
  MediaData->SetItem(1, QStringLiteral("背景颜色"), BackGroundColor);
  MediaData->SetItem(2, QStringLiteral("宽度"), QString::number(Width));
  MediaData->SetItem(3, QStringLiteral("高度"), QString::number(Height));
  return 0;
}

std::int32_t TMediaObject_WhiteBoard::ReadMediaData() {
  auto guard = MediaData->Lock();
  BackGroundPICPath = MediaData->ItemString(0);
  // Each integer read is passed the current value as well; the picture path is taken as stored.
  BackGroundColor = MediaData->ItemInteger(1, BackGroundColor);
  Width = MediaData->ItemInteger(2, Width);
  Height = MediaData->ItemInteger(3, Height);
  return 0;
}

void TMediaObject_WhiteBoard::CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon,
                                                  bool IsClearActiveCon, bool IsDeSerialize) {
  TMediaObject::CreateDesignedMedia(aMediaTag, IsActiveCon, IsClearActiveCon, IsDeSerialize);
  // The base class's designed media is destroyed before the whiteboard one is built, because that
  // constructor already paints the page container.
  DesignedMedia.reset();
  DesignedMedia = std::make_unique<TDesignedMedia_WhiteBoard>(this);
}
