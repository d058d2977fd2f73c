#pragma once

#include <QColor>
#include <cstdint>

// The system's colour values (0x00BBGGRR, as stored in projects and settings)
// and Qt's colours. A value with the high byte 0xFF names a system colour
// (0xFF000005 is the window colour the editing memo starts with); these map
// to the fixed colours such a desktop shows by default.
class TColorRef {
 public:
  static QColor ToQColor(std::int32_t Value);
  static std::int32_t FromQColor(const QColor& Color);
  // Red, green and blue of a value as 0x00BBGGRR, system colours resolved.
  static std::int32_t Resolve(std::int32_t Value);
  // The value's colour as a QImage::Format_RGB32 pixel (0xFFRRGGBB).
  static std::uint32_t ToRgb32(std::int32_t Value);
};
