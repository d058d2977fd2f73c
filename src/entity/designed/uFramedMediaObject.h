#pragma once

#include <QString>
#include <cstdint>

#include "entity/designed/uMediaObject.h"

// The geometry and border that every media placed on a page view carries.
// The kinds store them at different places among their own properties, so
// this class only holds the fields and offers the pieces to declare them
// and to move them through the property bag; it declares nothing itself.
class TFramedMediaObject : public TMediaObject {
 public:
  std::int32_t Left = 10;
  std::int32_t Top = 10;
  std::int32_t Width = 300;
  std::int32_t Height = 300;
  std::int32_t FrameBorderWidth = 1;
  // Ordinal of the border style: 0 none, 1 solid line, 2 fill, 3 texture.
  std::int32_t FrameBorderStyle = 0;
  std::int32_t FrameBorderColor = 0xFF0000;  // blue (0x00BBGGRR)
  QString FrameBorderTexturePic;

  // Rows the bag helpers fill, starting at their First index.
  static constexpr int GeometryItemCount = 4;
  static constexpr int BorderItemCount = 4;

 protected:
  // "Left", "Top", "Width", "Height".
  void DeclareGeometry(TPropertyList& List) const;
  // "FrameBorderWidth", "FrameBorderStyle", "FrameBorderColor", "FrameBorderTexturePic".
  void DeclareBorder(TPropertyList& List) const;

  // "左坐标", "顶坐标", "宽度", "高度" as decimal strings. Call under the bag lock.
  void WriteGeometryItems(int First);
  void ReadGeometryItems(int First);
  // "边框宽度" (decimal string), "边框样式", "边框颜色" (integers), "纹理图像".
  void WriteBorderItems(int First);
  void ReadBorderItems(int First);

  // The border texture is a stored path.
  void ReadData(TObjectReader& Reader) override;
};
