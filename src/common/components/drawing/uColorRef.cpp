#include "common/components/drawing/uColorRef.h"

#include <iterator>

namespace {

// The system colours by index (the low byte of 0xFF0000xx), with the values
// a default desktop scheme gives them.
constexpr std::int32_t kSystemColors[] = {
    0xC8D0D4,  // 0  scroll bar
    0xA56E3A,  // 1  background
    0x6A240A,  // 2  active caption
    0x808080,  // 3  inactive caption
    0xC8D0D4,  // 4  menu
    0xFFFFFF,  // 5  window
    0x000000,  // 6  window frame
    0x000000,  // 7  menu text
    0x000000,  // 8  window text
    0xFFFFFF,  // 9  caption text
    0xC8D0D4,  // 10 active border
    0xC8D0D4,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x6A240A,  // 13 highlight
    0xFFFFFF,  // 14 highlighted text
    0xC8D0D4,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xC8D0D4,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
};

}  // namespace

std::int32_t TColorRef::Resolve(std::int32_t Value) {
  const auto bits = static_cast<std::uint32_t>(Value);
  if ((bits & 0xFF000000u) == 0xFF000000u) {
    const std::uint32_t index = bits & 0xFFu;
    if (index < std::size(kSystemColors)) return kSystemColors[index];
    return 0;
  }
  return static_cast<std::int32_t>(bits & 0x00FFFFFFu);
}

QColor TColorRef::ToQColor(std::int32_t Value) {
  const auto bgr = static_cast<std::uint32_t>(Resolve(Value));
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

std::int32_t TColorRef::FromQColor(const QColor& Color) {
  const QColor rgb = Color.toRgb();
  return std::int32_t(rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16));
}

std::uint32_t TColorRef::ToRgb32(std::int32_t Value) {
  return ToQColor(Value).rgb();
}
