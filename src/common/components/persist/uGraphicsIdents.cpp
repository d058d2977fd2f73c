/*
 * Builds the static name tables for colours, font character sets and font style set elements the
 * first time each is asked for. Colour values are 0x00BBGGRR, so clRed is 0x0000FF. System colours
 * set the top byte to 0xFF over their index. clDefault and clNone use values that are neither
 * plain colours nor system colours.
 */
#include "common/components/persist/uGraphicsIdents.h"

namespace {

// The index goes into the low bits under the 0xFF top byte: systemColor(15), clBtnFace, is
// 0xFF00000F, which is negative as an int32_t.
constexpr std::int32_t systemColor(std::int32_t Index) {
  return std::int32_t(0xFF000000u | std::uint32_t(Index));
}

}  // namespace

const TIdentTable& ColorIdents() {
  // The order decides which name a value gets when two names share it.
  static const TIdentTable table{
      {0x000000, "clBlack"},
      {0x000080, "clMaroon"},
      {0x008000, "clGreen"},
      {0x008080, "clOlive"},
      {0x800000, "clNavy"},
      {0x800080, "clPurple"},
      {0x808000, "clTeal"},
      {0x808080, "clGray"},
      {0xC0C0C0, "clSilver"},
      {0x0000FF, "clRed"},
      {0x00FF00, "clLime"},
      {0x00FFFF, "clYellow"},
      {0xFF0000, "clBlue"},
      {0xFF00FF, "clFuchsia"},
      {0xFFFF00, "clAqua"},
      {0xFFFFFF, "clWhite"},
      {0xC0DCC0, "clMoneyGreen"},
      {0xF0CAA6, "clSkyBlue"},
      {0xF0FBFF, "clCream"},
      {0xA4A0A0, "clMedGray"},
      {systemColor(10), "clActiveBorder"},
      {systemColor(2), "clActiveCaption"},
      {systemColor(12), "clAppWorkSpace"},
      {systemColor(1), "clBackground"},
      {systemColor(15), "clBtnFace"},
      {systemColor(20), "clBtnHighlight"},
      {systemColor(16), "clBtnShadow"},
      {systemColor(18), "clBtnText"},
      {systemColor(9), "clCaptionText"},
      {0x20000000, "clDefault"},
      {systemColor(27), "clGradientActiveCaption"},
      {systemColor(28), "clGradientInactiveCaption"},
      {systemColor(17), "clGrayText"},
      {systemColor(13), "clHighlight"},
      {systemColor(14), "clHighlightText"},
      {systemColor(26), "clHotLight"},
      {systemColor(11), "clInactiveBorder"},
      {systemColor(3), "clInactiveCaption"},
      {systemColor(19), "clInactiveCaptionText"},
      {systemColor(24), "clInfoBk"},
      {systemColor(23), "clInfoText"},
      {systemColor(4), "clMenu"},
      {systemColor(30), "clMenuBar"},
      {systemColor(29), "clMenuHighlight"},
      {systemColor(7), "clMenuText"},
      {0x1FFFFFFF, "clNone"},
      {systemColor(0), "clScrollBar"},
      {systemColor(21), "cl3DDkShadow"},
      {systemColor(22), "cl3DLight"},
      {systemColor(5), "clWindow"},
      {systemColor(6), "clWindowFrame"},
      {systemColor(8), "clWindowText"},
  };
  return table;
}

// Lookups scan the entries in order, so IdentToInt("gb2312_charset") gives 134 and IntToIdent(134)
// gives GB2312_CHARSET; a code that is not listed has no name.
const TIdentTable& FontCharsetIdents() {
  static const TIdentTable table{
      {0, "ANSI_CHARSET"},      {1, "DEFAULT_CHARSET"},    {2, "SYMBOL_CHARSET"},
      {77, "MAC_CHARSET"},      {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"},
      {130, "JOHAB_CHARSET"},   {134, "GB2312_CHARSET"},   {136, "CHINESEBIG5_CHARSET"},
      {161, "GREEK_CHARSET"},   {162, "TURKISH_CHARSET"},  {163, "VIETNAMESE_CHARSET"},
      {177, "HEBREW_CHARSET"},  {178, "ARABIC_CHARSET"},   {186, "BALTIC_CHARSET"},
      {204, "RUSSIAN_CHARSET"}, {222, "THAI_CHARSET"},     {238, "EASTEUROPE_CHARSET"},
      {255, "OEM_CHARSET"},
  };
  return table;
}

// FromNames gives the ordinals fsBold 0, fsItalic 1, fsUnderline 2 and fsStrikeOut 3. A set
// property turns these ordinals into bits, so a stored set of fsBold and fsUnderline becomes 1 | 4
// = 5.
const TIdentTable& FontStyleIdents() {
  static const TIdentTable table =
      TIdentTable::FromNames({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
  return table;
}
