#pragma once

#include <QString>
#include <cstdint>

#include "entity/designed/uFramedMediaObject.h"
#include "entity/media/scrolltext/uScrollTextLabel.h"

// The scrolling text media ("滚动文字"). Its scrolling label, which carries
// the font, is written as a whole component into "MediaObjectData".
//
// A text scrolling to the right is shown, stored and listed in the bag
// reversed (GetCaption); FCaption keeps it as typed. The stored "Caption" is
// reversed again on reading, and an unchanged bag row 0 is not taken back,
// so saving, loading and editing other rows never flip the typed text.
class TMediaObject_ScrollText : public TFramedMediaObject {
 public:
  TMediaObject_ScrollText();
  const char* ClassName() const override { return "TMediaObject_ScrollText"; }

  QString FCaption;                  // as typed
  std::int32_t BackGroundColor = 0;  // clBlack until a designed face sets the label's
  std::int32_t Direct = sdLeft;
  bool IsTransparent = false;
  std::int32_t BlendVal = 0;
  TScrollTextLabel ScrollLabel;
  TMediaFont* Font() { return &ScrollLabel.Font; }

  // The caption in display order.
  QString GetCaption() const;
  // Reverses a text by whole characters (a surrogate pair stays one).
  static QString ReverseText(const QString& Text);

  // Builds the TDesignedMedia_ScrollText. Created from the toolbar, it
  // first asks for the text; cancelling gives an empty text.
  void CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon, bool IsClearActiveCon,
                           bool IsDeSerialize) override;

  std::int32_t WriteMediaData() override;
  std::int32_t ReadMediaData() override;

 protected:
  void DeclareProperties(TPropertyList& List) const override;
  void WriteData(TObjectWriter& Writer) override;
  void ReadData(TObjectReader& Reader) override;

 private:
  QString FListedCaption;  // what bag row 0 was last given
};
