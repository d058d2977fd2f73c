/*
 * Keeps the scrolling text's caption as typed in FCaption and hands out its display order through
 * GetCaption, reversed for sdRight. DeclareProperties stores that display order, and ReadData
 * reverses it back once Direct is known. WriteData copies caption and direction into ScrollLabel
 * before writing it as a component. The bag rows 0 to 13 mirror the fields, and FListedCaption
 * lets ReadMediaData tell an untouched row 0 from a new typed text.
 */
#include "entity/media/scrolltext/uMediaObject_ScrollText.h"

#include "common/components/persist/uObjectReader.h"
#include "common/components/persist/uObjectWriter.h"
#include "common/components/persist/uPropertyList.h"
#include "common/params/uIPubConList.h"
#include "entity/media/scrolltext/uDesignedMedia_ScrollText.h"

TMediaObject_ScrollText::TMediaObject_ScrollText() {
  Width = 300;
  Height = 28;
  // Rows 0 to 5 hold the fields, rows 6 to 9 the geometry and rows 10 to 13 the border.
  MediaDataItemCount = 14;
  MediaData->PropertyViewClassName = QStringLiteral("TPropertyView_ScrollText");
}

QString TMediaObject_ScrollText::GetCaption() const {
  // For example, "abc" scrolling right gives "cba"; every other direction gives "abc".
  return Direct == sdRight ? ReverseText(FCaption) : FCaption;
}

QString TMediaObject_ScrollText::ReverseText(const QString& Text) {
  QString reversed;
  reversed.reserve(Text.size());
  // The walk goes backward from the end and takes a low surrogate together with the high surrogate
  // before it. For "aXY", where X and Y form a pair, the result is "XYa", not "YXa".
  for (qsizetype i = Text.size(); i > 0;) {
    qsizetype length = 1;
    if (i >= 2 && Text.at(i - 1).isLowSurrogate() && Text.at(i - 2).isHighSurrogate()) length = 2;
    i -= length;
    reversed.append(Text.mid(i, length));
  }
  return reversed;
}

void TMediaObject_ScrollText::DeclareProperties(TPropertyList& List) const {
  TFramedMediaObject::DeclareProperties(List);
  // Written in display order but read straight into FCaption; ReadData undoes the reversal
  // afterwards.
  List.String<TMediaObject_ScrollText>(
      "Caption", [](const TMediaObject_ScrollText& M) { return M.GetCaption(); },
      [](TMediaObject_ScrollText& M, const QString& V) { M.FCaption = V; });
  List.Color("BackGroundColor", &TMediaObject_ScrollText::BackGroundColor);
  List.Enumeration("Direct", &TMediaObject_ScrollText::Direct, ScrollDirectIdents());
  DeclareGeometry(List);
  List.Boolean("IsTransparent", &TMediaObject_ScrollText::IsTransparent);
  List.Integer("BlendVal", &TMediaObject_ScrollText::BlendVal);
  DeclareBorder(List);
}

void TMediaObject_ScrollText::WriteData(TObjectWriter& Writer) {
  // The label's copies are refreshed first, so the component always carries the current text and
  // direction.
  ScrollLabel.ScrollText = GetCaption();
  ScrollLabel.ScrollDirection = Direct;
  Writer.WriteComponent(ScrollLabel);
}

void TMediaObject_ScrollText::ReadData(TObjectReader& Reader) {
  TFramedMediaObject::ReadData(Reader);
  // "Caption" was read before "Direct": only now is its order known.
  if (Direct == sdRight) FCaption = ReverseText(FCaption);
  // The label is read after the properties, then its text and direction are overwritten from the
  // model.
  Reader.ReadComponent(ScrollLabel);
  ScrollLabel.ScrollText = GetCaption();
  ScrollLabel.ScrollDirection = Direct;
}

std::int32_t TMediaObject_ScrollText::WriteMediaData() {
  auto guard = MediaData->Lock();
  // Remembered so that the next ReadMediaData can recognise row 0 as unchanged.
  FListedCaption = GetCaption();
  MediaData->SetItem(0, QStringLiteral("文字标题"), FListedCaption);
  MediaData->SetItem(1, QStringLiteral("是否透明"), TMediaData::BoolToStr(IsTransparent));
  MediaData->SetItem(2, QStringLiteral("透明度"), QString::number(BlendVal));
  MediaData->SetItem(3, QStringLiteral("字体"), QVariant::fromValue(Font()));
  MediaData->SetItem(4, QStringLiteral("背景颜色"), BackGroundColor);
  MediaData->SetItem(5, QStringLiteral("滚动方向"), Direct);
  WriteGeometryItems(6);
  WriteBorderItems(10);
  return 0;
}

std::int32_t TMediaObject_ScrollText::ReadMediaData() {
  auto guard = MediaData->Lock();
  // Row 0 lists the caption in display order: taking it back unchanged as
  // typed text would reverse a right-scrolling caption on every edit of any
  // row. Only a caption that differs from what was listed is new typed
  // text (compared with the listing, not the current order: the direction
  // may change in the same edit).
  const QString caption = MediaData->ItemString(0);
  if (caption != FListedCaption) FCaption = caption;
  IsTransparent = MediaData->ItemBoolean(1, IsTransparent);
  BlendVal = MediaData->ItemInteger(2, BlendVal);
  BackGroundColor = MediaData->ItemInteger(4, BackGroundColor);
  // Only a direction that has a name can be stored.
  const std::int32_t direct = MediaData->ItemInteger(5, Direct);
  if (direct >= sdLeft && direct <= sdDown) Direct = direct;
  ReadGeometryItems(6);
  ReadBorderItems(10);
  return 0;
}

void TMediaObject_ScrollText::CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon,
                                                  bool IsClearActiveCon, bool IsDeSerialize) {
  TMediaObject::CreateDesignedMedia(aMediaTag, IsActiveCon, IsClearActiveCon, IsDeSerialize);
  DesignedMedia.reset();
  if (!IsDeSerialize) {
    // Without a control list, FCaption keeps whatever it held.
    if (IPubConList* controls = PubConList()) FCaption = controls->GetInputText(QString());
  }
  DesignedMedia = std::make_unique<TDesignedMedia_ScrollText>(this, IsDeSerialize);
}
