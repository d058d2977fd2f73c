/*
 * Persists the text-family model in two forms: the component properties with the memo in the file,
 * and the 13-row media bag. Before each write and after each read, the memo's Lines are rebuilt
 * from the text, so the two always match. Bag rows: 0 is the text and 1 the font. Rows 2 to 4 hold
 * background, transparency and blend. Geometry starts at row 5 and the border at row 9.
 */
#include "entity/media/text/uMediaObject_Text_Basic.h"

#include "common/components/persist/uObjectReader.h"
#include "common/components/persist/uObjectWriter.h"
#include "common/components/persist/uPropertyList.h"

TMediaObject_Text_Basic::TMediaObject_Text_Basic() {
  Width = 300;
  Height = 28;
}

void TMediaObject_Text_Basic::DeclareProperties(TPropertyList& List) const {
  TFramedMediaObject::DeclareProperties(List);
  List.String<TMediaObject_Text_Basic>(
      "Text", [](const TMediaObject_Text_Basic& M) { return M.StoredText(); },
      [](TMediaObject_Text_Basic& M, const QString& V) { M.Text = V; });
  List.Color("BackGroundColor", &TMediaObject_Text_Basic::BackGroundColor);
  List.Boolean("IsTransparent", &TMediaObject_Text_Basic::IsTransparent);
  List.Integer("BlendVal", &TMediaObject_Text_Basic::BlendVal);
  DeclareGeometry(List);
  DeclareBorder(List);
}

void TMediaObject_Text_Basic::WriteData(TObjectWriter& Writer) {
  // The memo always shows the text; keep its stored lines in step with it.
  Memo.Lines.Strings = TMediaTextMemo::SplitLines(StoredText());
  Writer.WriteComponent(Memo);
}

void TMediaObject_Text_Basic::ReadData(TObjectReader& Reader) {
  TFramedMediaObject::ReadData(Reader);
  // The text property wins over the memo's stored lines.
  const QString text = Text;
  Reader.ReadComponent(Memo);
  Text = text;
  // The lines are then rebuilt from that text, which discards the lines the file stored.
  Memo.Lines.Strings = TMediaTextMemo::SplitLines(Text);
}

std::int32_t TMediaObject_Text_Basic::WriteMediaData() {
  auto guard = MediaData->Lock();
  WriteTextItems();
  return 0;
}

std::int32_t TMediaObject_Text_Basic::ReadMediaData() {
  auto guard = MediaData->Lock();
  ReadTextItems();
  return 0;
}

void TMediaObject_Text_Basic::WriteTextItems() {
  MediaData->SetItem(0, QStringLiteral("文本"), Text);
  MediaData->SetItem(1, QStringLiteral("字体"), QVariant::fromValue(Font()));
  MediaData->SetItem(2, QStringLiteral("背景颜色"), BackGroundColor);
  MediaData->SetItem(3, QStringLiteral("是否透明"), TMediaData::BoolToStr(IsTransparent));
  MediaData->SetItem(4, QStringLiteral("透明度"), QString::number(BlendVal));
  WriteGeometryItems(5);
  WriteBorderItems(9);
}

void TMediaObject_Text_Basic::ReadTextItems() {
  // Row 1, the font, is not read back here: the font lives in the memo, and the bag only holds a
  // pointer to it for in-place editing.
  Text = MediaData->ItemString(0);
  BackGroundColor = MediaData->ItemInteger(2, BackGroundColor);
  IsTransparent = MediaData->ItemBoolean(3, IsTransparent);
  BlendVal = MediaData->ItemInteger(4, BlendVal);
  ReadGeometryItems(5);
  ReadBorderItems(9);
}
