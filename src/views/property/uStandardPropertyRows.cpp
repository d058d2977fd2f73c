/*
 * Builds and writes back rows that many views share: text, font, font colour, yes/no, transparency
 * and the blend slider. Read* configure one row from one bag item through TPropertyViewRowSetting,
 * using the view's handlers. Write* store a row back only when the user changed it, either through
 * WriteRow or, for the font colour, directly. EditText and EditFont run from row buttons: they
 * open a shared dialog and post the result to the row. The font is never copied. The item holds a
 * pointer to the media's font object, which EditFont and WriteFontColor change in place.
 */
#include "views/property/uStandardPropertyRows.h"

#include <QFontDialog>
#include <QStringList>
#include <cmath>
#include <cstdlib>

#include "common/params/uIPubConList.h"
#include "entity/designed/uMediaData.h"
#include "entity/media/text/uMediaFont.h"
#include "entity/media/text/uMediaFontConvert.h"
#include "views/property/uPropertyView.h"
#include "views/property/uPropertyViewRowSetting.h"

using RS = TPropertyViewRowSetting;

void TStandardPropertyRows::ReadText(TPropertyView* View, TPropertyGridRow* Row, TMediaData& Bag,
                                     int Item) {
  // The row is not read-only, so text can be typed directly as well as entered through the view's
  // button handler.
  RS::SetButtonEdit(Row, TPropertyView::ItemCaption(Bag, Item), false, View->ButtonHandler(),
                    QStringLiteral("请输入文字内容"), TPropertyView::ItemValue(Bag, Item));
}

void TStandardPropertyRows::EditText(TPropertyGridRow* Row) {
  IPubConList* controls = TPropertyView::PubConList();
  // Without shared controls the button does nothing. When the input form returns the same text,
  // nothing is posted.
  if (!controls) return;
  const QString before = Row->ValueString();
  const QString text = controls->GetInputText(before);
  if (text != before) Row->PostValue(text);
}

namespace {

const QString csNoFont = QStringLiteral("(请选择字体)");

// The font object an item refers to; the reference is only good while the
// media that owns the font lives. The bag is locked by the caller.
TMediaFont* FontOfItem(TMediaData& Bag, int Item) {
  // Returns nullptr when the bag has no media object or Item lies outside 0..Count()-1. Otherwise
  // returns the pointer held in the item's PropertyVal, which can itself be null.
  if (!Bag._IMediaObject || Item < 0 || Item >= Bag.Count()) return nullptr;
  return Bag.GetItem(Item).PropertyVal.value<TMediaFont*>();
}

}  // namespace

QString TStandardPropertyRows::FontText(const TMediaFont& Font) {
  QStringList parts{Font.Name};
  // Stored as pixels at 96 dpi; the font dialog speaks in points.
  if (const int pixels = std::abs(Font.Height); pixels > 0)
    parts << QStringLiteral("%1 磅").arg(std::lround(pixels * 72.0 / 96.0));
  QStringList styles;
  if (Font.Style & TMediaFont::fsBold) styles << QStringLiteral("粗体");
  if (Font.Style & TMediaFont::fsItalic) styles << QStringLiteral("斜体");
  if (Font.Style & TMediaFont::fsUnderline) styles << QStringLiteral("下划线");
  if (Font.Style & TMediaFont::fsStrikeOut) styles << QStringLiteral("删除线");
  // Styles are joined by spaces and form a single part, so bold italic adds "粗体 斜体".
  if (!styles.isEmpty()) parts << styles.join(QLatin1Char(' '));
  return parts.join(QStringLiteral(", "));
}

void TStandardPropertyRows::ReadFont(TPropertyView* View, TPropertyGridRow* Row, TMediaData& Bag,
                                     int Item) {
  const TMediaFont* font = FontOfItem(Bag, Item);
  // The row is read-only and only the button changes it. It shows csNoFont when the item has no
  // font object.
  RS::SetButtonEdit(Row, TPropertyView::ItemCaption(Bag, Item), true, View->ButtonHandler(),
                    QStringLiteral("请选择字体"), font ? FontText(*font) : csNoFont);
}

void TStandardPropertyRows::ReadFontColor(TPropertyGridRow* Row, TMediaData& Bag, int FontItem) {
  const TMediaFont* font = FontOfItem(Bag, FontItem);
  // With no font the row shows colour 0. A null parent skips the parent check.
  RS::SetButtonEdit_Color(Row, QStringLiteral("文字颜色"), nullptr, font ? font->Color : 0,
                          QStringLiteral("请选择文字颜色"));
}

void TStandardPropertyRows::WriteFontColor(TPropertyGridRow* Row, TMediaData& Bag, int FontItem) {
  // Unchanged rows write nothing. The modified flag is cleared even when the font object is gone.
  if (!Row || !Row->Modified()) return;
  if (TMediaFont* font = FontOfItem(Bag, FontItem)) font->Color = Row->Value().toInt();
  Row->SetModified(false);
}

void TStandardPropertyRows::EditFont(TPropertyGridRow* Row,
                                     const std::shared_ptr<TMediaData>& Bag) {
  IPubConList* controls = TPropertyView::PubConList();
  if (!controls || !Bag) return;
  // Finds the font by matching the row's caption to an item's PropertyName, taking the first
  // match, not by index. Each call takes the bag lock, and the pointer is used after the lock is
  // released.
  auto fontOfBag = [&Bag, Row]() -> TMediaFont* {
    auto guard = Bag->Lock();
    for (int i = 0; i < Bag->Count(); ++i)
      if (Bag->GetItem(i).PropertyName == Row->Caption()) return FontOfItem(*Bag, i);
    return nullptr;
  };
  TMediaFont* font = fontOfBag();
  if (!font) return;
  // The dialog starts at the media's current font when the shared controls provide one. A null
  // result from OpenFont means nothing was chosen.
  if (QFontDialog* dialog = controls->GetdlgFontDialog())
    dialog->setCurrentFont(TMediaFontConvert::ToQFont(*font));
  const QFont* chosen = controls->OpenFont();
  if (!chosen) return;
  // The media may have gone while the dialog was open.
  font = fontOfBag();
  if (!font) return;
  // Copies the chosen font into the media's own font object, then makes the row show its new
  // description.
  TMediaFontConvert::AssignQFont(*font, *chosen);
  Row->PostValue(FontText(*font));
}

void TStandardPropertyRows::ReadTransparent(TPropertyView* View, TPropertyGridRow* Row,
                                            TMediaData& Bag, int Item, const char* Hint) {
  const QStringList items = TPropertyView::TransparentItems();
  // A value StrToBoolDef cannot read counts as false and selects items[1]. items[0] is the "on"
  // choice.
  const bool on = TMediaData::StrToBoolDef(TPropertyView::ItemValue(Bag, Item).toString(), false);
  RS::SetComboBox(Row, TPropertyView::ItemCaption(Bag, Item), View->ValueChangedHandler(), true,
                  nullptr, on ? items[0] : items[1], items, QString::fromUtf8(Hint));
}

void TStandardPropertyRows::WriteTransparent(TPropertyGridRow* Row, TMediaData& Bag, int Item) {
  // Only the exact text "透明" stores true. Any other row text stores false.
  TPropertyView::WriteRow(Bag, Item, Row,
                          TMediaData::BoolToStr(Row->ValueString() == QStringLiteral("透明")));
}

void TStandardPropertyRows::ReadYesNo(TPropertyView* View, TPropertyGridRow* Row, TMediaData& Bag,
                                      int Item, const char* Hint) {
  const QStringList items = TPropertyView::YesNoItems();
  const bool on = TMediaData::StrToBoolDef(TPropertyView::ItemValue(Bag, Item).toString(), false);
  RS::SetComboBox(Row, TPropertyView::ItemCaption(Bag, Item), View->ValueChangedHandler(), true,
                  nullptr, on ? items[0] : items[1], items, QString::fromUtf8(Hint));
}

void TStandardPropertyRows::WriteYesNo(TPropertyGridRow* Row, TMediaData& Bag, int Item) {
  // Only the exact text "是" stores true. Any other row text stores false.
  TPropertyView::WriteRow(Bag, Item, Row,
                          TMediaData::BoolToStr(Row->ValueString() == QStringLiteral("是")));
}

void TStandardPropertyRows::ReadBlend(TPropertyGridRow* Row, TMediaData& Bag, int Item) {
  // A focusable slider from 0 to 10 with no parent check. SetTrackBar turns the item's value into
  // an integer.
  RS::SetTrackBar(Row, TPropertyView::ItemCaption(Bag, Item), true, nullptr, 10, 0,
                  QStringLiteral("请设置图像透明度"), TPropertyView::ItemValue(Bag, Item));
}
