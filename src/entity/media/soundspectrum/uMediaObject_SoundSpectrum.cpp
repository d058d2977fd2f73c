/*
 * Sets up the sound-spectrum model's size and its 12 bag rows, declares its stored properties, and
 * copies the point look and the frame between the fields and the media bag. The bag rows have
 * fixed places: rows 0 to 3 hold colour, width, height and spacing, geometry starts at row 4 and
 * the border at row 8. WriteMediaData and ReadMediaData must keep these same indices.
 * CreateDesignedMedia replaces any designed media with a new TDesignedMedia_SoundSpectrum bound to
 * this model.
 */
#include "entity/media/soundspectrum/uMediaObject_SoundSpectrum.h"

#include "common/components/persist/uPropertyList.h"
#include "entity/media/soundspectrum/uDesignedMedia_SoundSpectrum.h"

TMediaObject_SoundSpectrum::TMediaObject_SoundSpectrum() {
  Width = 38;
  Height = 45;
  // The bag holds the four point rows, then the geometry rows from index 4 and the border rows
  // from index 8.
  MediaDataItemCount = 12;
  MediaData->PropertyViewClassName = QStringLiteral("TPropertyView_SoundSpectrum");
}

void TMediaObject_SoundSpectrum::DeclareProperties(TPropertyList& List) const {
  TFramedMediaObject::DeclareProperties(List);
  List.Color("PointColor", &TMediaObject_SoundSpectrum::PointColor);
  List.Integer("PointHeight", &TMediaObject_SoundSpectrum::PointHeight);
  List.Integer("PointWidth", &TMediaObject_SoundSpectrum::PointWidth);
  List.Integer("PointSpace", &TMediaObject_SoundSpectrum::PointSpace);
  DeclareGeometry(List);
  DeclareBorder(List);
}

std::int32_t TMediaObject_SoundSpectrum::WriteMediaData() {
  auto guard = MediaData->Lock();
  MediaData->SetItem(0, QStringLiteral("点颜色"), PointColor);
  MediaData->SetItem(1, QStringLiteral("点宽"), QString::number(PointWidth));
  MediaData->SetItem(2, QStringLiteral("点高"), QString::number(PointHeight));
  MediaData->SetItem(3, QStringLiteral("点间距"), QString::number(PointSpace));
  WriteGeometryItems(4);
  WriteBorderItems(8);
  return 0;
}

std::int32_t TMediaObject_SoundSpectrum::ReadMediaData() {
  auto guard = MediaData->Lock();
  PointColor = MediaData->ItemInteger(0, PointColor);
  PointWidth = MediaData->ItemInteger(1, PointWidth);
  PointHeight = MediaData->ItemInteger(2, PointHeight);
  PointSpace = MediaData->ItemInteger(3, PointSpace);
  ReadGeometryItems(4);
  ReadBorderItems(8);
  return 0;
}

void TMediaObject_SoundSpectrum::CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon,
                                                     bool IsClearActiveCon, bool IsDeSerialize) {
  TMediaObject::CreateDesignedMedia(aMediaTag, IsActiveCon, IsClearActiveCon, IsDeSerialize);
  // The old designed media is destroyed before the new one is built, so the two never exist at
  // once.
  DesignedMedia.reset();
  DesignedMedia = std::make_unique<TDesignedMedia_SoundSpectrum>(this);
}
