#pragma once

#include <QString>
#include <cstdint>

#include "common/components/persist/uPersistentObject.h"

// The font of a text-family control, as its component stores it
// ("Font.Charset", "Font.Color", "Font.Height", "Font.Name", "Font.Style").
// The defaults are those the text controls give their font: GB2312, black,
// 22 pixels, "黑体", bold.
class TMediaFont : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TFont"; }

  // Bits of Style, by the ordinals of the stored names.
  enum TFontStyle : std::int32_t {
    fsBold = 1 << 0,
    fsItalic = 1 << 1,
    fsUnderline = 1 << 2,
    fsStrikeOut = 1 << 3,
  };

  std::int32_t Charset = 134;  // GB2312_CHARSET
  std::int32_t Color = 0;      // clBlack
  // Negative: the character height in pixels.
  std::int32_t Height = -22;
  QString Name = QStringLiteral("黑体");
  std::int32_t Style = fsBold;

 protected:
  void DeclareProperties(TPropertyList& List) const override;
};
