/*
 * Moves a framed media's geometry and border fields through property declarations and the
 * media-data bag. Each write and read pair works on four consecutive bag rows from First, so a
 * kind chooses where those rows fall among its own, and it must read them back at the same index
 * it wrote them. ReadData maps the stored texture path through ConvertFilePath after the base
 * read.
 */
#include "entity/designed/uFramedMediaObject.h"

#include "common/components/persist/uPropertyList.h"

void TFramedMediaObject::DeclareGeometry(TPropertyList& List) const {
  List.Integer("Left", &TFramedMediaObject::Left);
  List.Integer("Top", &TFramedMediaObject::Top);
  List.Integer("Width", &TFramedMediaObject::Width);
  List.Integer("Height", &TFramedMediaObject::Height);
}

void TFramedMediaObject::DeclareBorder(TPropertyList& List) const {
  List.Integer("FrameBorderWidth", &TFramedMediaObject::FrameBorderWidth);
  List.Integer("FrameBorderStyle", &TFramedMediaObject::FrameBorderStyle);
  List.Color("FrameBorderColor", &TFramedMediaObject::FrameBorderColor);
  List.String("FrameBorderTexturePic", &TFramedMediaObject::FrameBorderTexturePic);
}

void TFramedMediaObject::WriteGeometryItems(int First) {
  MediaData->SetItem(First, QStringLiteral("左坐标"), QString::number(Left));
  MediaData->SetItem(First + 1, QStringLiteral("顶坐标"), QString::number(Top));
  MediaData->SetItem(First + 2, QStringLiteral("宽度"), QString::number(Width));
  MediaData->SetItem(First + 3, QStringLiteral("高度"), QString::number(Height));
}

void TFramedMediaObject::ReadGeometryItems(int First) {
  Left = MediaData->ItemInteger(First, Left);
  Top = MediaData->ItemInteger(First + 1, Top);
  Width = MediaData->ItemInteger(First + 2, Width);
  Height = MediaData->ItemInteger(First + 3, Height);
}

void TFramedMediaObject::WriteBorderItems(int First) {
  MediaData->SetItem(First, QStringLiteral("边框宽度"), QString::number(FrameBorderWidth));
  // Style and colour go in as integers and width as a decimal string, yet all three are read back
  // with ItemInteger.
  MediaData->SetItem(First + 1, QStringLiteral("边框样式"), FrameBorderStyle);
  MediaData->SetItem(First + 2, QStringLiteral("边框颜色"), FrameBorderColor);
  MediaData->SetItem(First + 3, QStringLiteral("纹理图像"), FrameBorderTexturePic);
}

void TFramedMediaObject::ReadBorderItems(int First) {
  FrameBorderWidth = MediaData->ItemInteger(First, FrameBorderWidth);
  FrameBorderStyle = MediaData->ItemInteger(First + 1, FrameBorderStyle);
  FrameBorderColor = MediaData->ItemInteger(First + 2, FrameBorderColor);
  // Unlike the integer rows, no current value is passed here, so the path always takes what the
  // row holds.
  FrameBorderTexturePic = MediaData->ItemString(First + 3);
}

void TFramedMediaObject::ReadData(TObjectReader& Reader) {
  TMediaObject::ReadData(Reader);
  FrameBorderTexturePic = ConvertFilePath(FrameBorderTexturePic);
}
