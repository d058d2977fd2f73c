/*
 * Holds the camera media's saved settings and moves them between the persisted properties,
 * fourteen MediaData slots and the designed camera. DeclareProperties names the fields, geometry
 * and border for persistence. ReadData converts the loaded backdrop path. WriteMediaData and
 * ReadMediaData use slots 0 to 5 for the camera's own settings, geometry from 6 and border from
 * 10. CreateDesignedMedia builds the designed camera and tells it whether it comes from a load.
 */
#include "entity/media/camera/uMediaObject_Camera.h"

#include "common/components/persist/uPropertyList.h"
#include "entity/media/camera/uDesignedMedia_Camera.h"
#include "platform/paths/uAppPaths.h"

TMediaObject_Camera::TMediaObject_Camera()
    // The backdrop shipped with the program, until the user picks another.
    : BackgroundImagePath(AppPaths::ShippedDataDir() + QStringLiteral("/Pic/Camera/Backgroud.bmp")) {
  Width = 160;
  Height = 120;
  // 14 is six own slots, four geometry slots (6 to 9) and four border slots (10 to 13).
  MediaDataItemCount = 14;
  MediaData->PropertyViewClassName = QStringLiteral("TPropertyView_Camera");
}

void TMediaObject_Camera::DeclareProperties(TPropertyList& List) const {
  TFramedMediaObject::DeclareProperties(List);
  List.Integer("CameraDeviceIndex", &TMediaObject_Camera::CameraDeviceIndex);
  List.Color("SourceImage_BackColor", &TMediaObject_Camera::SourceImage_BackColor);
  List.Integer("SourceImage_BackColorDriftVal",
               &TMediaObject_Camera::SourceImage_BackColorDriftVal);
  List.String("BackgroundImagePath", &TMediaObject_Camera::BackgroundImagePath);
  List.Boolean("IsBackgroundTransparence", &TMediaObject_Camera::IsBackgroundTransparence);
  List.Boolean("EnableVirtualBackground", &TMediaObject_Camera::EnableVirtualBackground);
  DeclareGeometry(List);
  DeclareBorder(List);
}

void TMediaObject_Camera::ReadData(TObjectReader& Reader) {
  TFramedMediaObject::ReadData(Reader);
  // The path just read goes through ConvertFilePath before the designed media uses it.
  BackgroundImagePath = ConvertFilePath(BackgroundImagePath);
}

std::int32_t TMediaObject_Camera::WriteMediaData() {
  auto guard = MediaData->Lock();
  MediaData->SetItem(0, QStringLiteral("摄像头设备序号"), CameraDeviceIndex);
  MediaData->SetItem(1, QStringLiteral("背景色"), SourceImage_BackColor);
  MediaData->SetItem(2, QStringLiteral("背景色偏差值"), SourceImage_BackColorDriftVal);
  MediaData->SetItem(3, QStringLiteral("背景图像文件路径"), BackgroundImagePath);
  MediaData->SetItem(4, QStringLiteral("是否背景透明"), IsBackgroundTransparence);
  MediaData->SetItem(5, QStringLiteral("是否允许虚拟背景"), EnableVirtualBackground);
  WriteGeometryItems(6);
  WriteBorderItems(10);
  return 0;
}

std::int32_t TMediaObject_Camera::ReadMediaData() {
  auto guard = MediaData->Lock();
  CameraDeviceIndex = MediaData->ItemInteger(0, CameraDeviceIndex);
  SourceImage_BackColor = MediaData->ItemInteger(1, SourceImage_BackColor);
  SourceImage_BackColorDriftVal = MediaData->ItemInteger(2, SourceImage_BackColorDriftVal);
  // Unlike the other slots, the path gets no fallback; whatever ItemString(3) returns is taken.
  BackgroundImagePath = MediaData->ItemString(3);
  IsBackgroundTransparence = MediaData->ItemBoolean(4, IsBackgroundTransparence);
  EnableVirtualBackground = MediaData->ItemBoolean(5, EnableVirtualBackground);
  ReadGeometryItems(6);
  ReadBorderItems(10);
  return 0;
}

void TMediaObject_Camera::CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon,
                                              bool IsClearActiveCon, bool IsDeSerialize) {
  TMediaObject::CreateDesignedMedia(aMediaTag, IsActiveCon, IsClearActiveCon, IsDeSerialize);
  DesignedMedia.reset();
  // IsDeSerialize is passed on so that a loaded camera rebinds its index by device name and
  // reports a missing device to the load, instead of remembering the name.
  DesignedMedia = std::make_unique<TDesignedMedia_Camera>(this, IsDeSerialize);
}

void TMediaObject_Camera::CreateShowedMedia() {
  ShowedMedia = std::make_unique<TShowedMedia>(this);
}
