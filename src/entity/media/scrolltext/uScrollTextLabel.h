#pragma once

#include <QString>
#include <cstdint>

#include "common/components/persist/uPersistentObject.h"
#include "entity/media/scrolltext/uScrollDirect.h"
#include "entity/media/text/uMediaFont.h"

// What the scrolling text keeps of its scrolling label: the component stored
// in "MediaObjectData" (class "TTSScrollText") with the font, colour, layout,
// alignment, direction, interval, step and text. The model owns it so the
// stream reads and writes completely without the designed face.
class TScrollTextLabel : public TPersistentObject {
 public:
  const char* ClassName() const override { return "TTSScrollText"; }

  enum TAlignment : std::int32_t { taLeftJustify, taRightJustify, taCenter };
  enum TTextLayout : std::int32_t { tlTop, tlCenter, tlBottom };

  std::int32_t Alignment = taLeftJustify;
  std::int32_t Color = 0x00FFFF;  // clYellow
  TMediaFont Font;
  std::int32_t Layout = tlCenter;
  bool WordWrap = false;
  std::int32_t Interval = 100;  // ms per step outside a show
  std::int32_t Step = 3;        // pixels per step
  QString ScrollText;
  std::int32_t ScrollDirection = sdLeft;

 protected:
  void DeclareProperties(TPropertyList& List) const override;
};
