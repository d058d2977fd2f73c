#pragma once

#include <QString>
#include <cstdint>

#include "entity/designed/uFramedMediaObject.h"
#include "entity/media/text/uMediaTextMemo.h"

// The model shared by the text, page-flip text and date-time media: a block
// of text with its background, transparency and blending, the frame, and
// the editing memo that carries the font. The memo is written as a whole
// component into "MediaObjectData".
class TMediaObject_Text_Basic : public TFramedMediaObject {
 public:
  TMediaObject_Text_Basic();

  // Rows of the bag every text kind starts with.
  static constexpr int TextItemCount = 13;

  QString Text;
  std::int32_t BackGroundColor = 0;  // clBlack until a designed face sets the memo's
  bool IsTransparent = false;
  std::int32_t BlendVal = 0;  // 0 opaque .. 10 invisible
  TMediaTextMemo Memo;
  // The font the property panel edits in place (bag row "字体").
  TMediaFont* Font() { return &Memo.Font; }

  std::int32_t WriteMediaData() override;
  std::int32_t ReadMediaData() override;

 protected:
  // The text the file holds: the text shown, unless a kind keeps a text of
  // its own for the file.
  virtual QString StoredText() const { return Text; }
  void DeclareProperties(TPropertyList& List) const override;
  void WriteData(TObjectWriter& Writer) override;
  void ReadData(TObjectReader& Reader) override;

  // The 13 rows of the text media; call under the bag lock.
  void WriteTextItems();
  void ReadTextItems();
};
