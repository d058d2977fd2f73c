#include "views/property/uStandardPropertyRows.h"

#include <QFontDialog>

#include "common/params/uIPubConList.h"
#include "entity/designed/uMediaData.h"
#include "entity/media/text/uMediaFont.h"
#include "entity/media/text/uMediaFontConvert.h"
#include "views/property/uPropertyView.h"
#include "views/property/uPropertyViewRowSetting.h"

using RS = TPropertyViewRowSetting;

void TStandardPropertyRows::ReadText(TPropertyView* View, TPropertyGridRow* Row, TMediaData& Bag,
                                     int Item) {
  RS::SetButtonEdit(Row, TPropertyView::ItemCaption(Bag, Item), false, View->ButtonHandler(),
                    QStringLiteral("请输入文字内容"), TPropertyView::ItemValue(Bag, Item));
}

void TStandardPropertyRows::EditText(TPropertyGridRow* Row) {
  IPubConList* controls = TPropertyView::PubConList();
  if (!controls) return;
  const QString before = Row->ValueString();
  const QString text = controls->GetInputText(before);
  if (text != before) Row->PostValue(text);
}

void TStandardPropertyRows::ReadFont(TPropertyView* View, TPropertyGridRow* Row, TMediaData& Bag,
                                     int Item) {
  RS::SetButtonEdit(Row, TPropertyView::ItemCaption(Bag, Item), true, View->ButtonHandler(),
                    QStringLiteral("请选择字体"), QStringLiteral("(请选择字体)"));
}

void TStandardPropertyRows::EditFont(TPropertyGridRow* Row,
                                     const std::shared_ptr<TMediaData>& Bag) {
  IPubConList* controls = TPropertyView::PubConList();
  if (!controls || !Bag) return;
  auto fontOfBag = [&Bag, Row]() -> TMediaFont* {
    auto guard = Bag->Lock();
    // The reference is only good while the media that owns the font lives.
    if (!Bag->_IMediaObject) return nullptr;
    for (int i = 0; i < Bag->Count(); ++i)
      if (Bag->GetItem(i).PropertyName == Row->Caption())
        return Bag->GetItem(i).PropertyVal.value<TMediaFont*>();
    return nullptr;
  };
  TMediaFont* font = fontOfBag();
  if (!font) return;
  if (QFontDialog* dialog = controls->GetdlgFontDialog())
    dialog->setCurrentFont(TMediaFontConvert::ToQFont(*font));
  const QFont* chosen = controls->OpenFont();
  if (!chosen) return;
  // The media may have gone while the dialog was open.
  font = fontOfBag();
  if (!font) return;
  TMediaFontConvert::AssignQFont(*font, *chosen);
  Row->PostValue(QStringLiteral("(请选择字体)"));
}

void TStandardPropertyRows::ReadTransparent(TPropertyView* View, TPropertyGridRow* Row,
                                            TMediaData& Bag, int Item, const char* Hint) {
  const QStringList items = TPropertyView::TransparentItems();
  const bool on = TMediaData::StrToBoolDef(TPropertyView::ItemValue(Bag, Item).toString(), false);
  RS::SetComboBox(Row, TPropertyView::ItemCaption(Bag, Item), View->ValueChangedHandler(), true,
                  nullptr, on ? items[0] : items[1], items, QString::fromUtf8(Hint));
}

void TStandardPropertyRows::WriteTransparent(TPropertyGridRow* Row, TMediaData& Bag, int Item) {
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
  TPropertyView::WriteRow(Bag, Item, Row,
                          TMediaData::BoolToStr(Row->ValueString() == QStringLiteral("是")));
}

void TStandardPropertyRows::ReadBlend(TPropertyGridRow* Row, TMediaData& Bag, int Item) {
  RS::SetTrackBar(Row, TPropertyView::ItemCaption(Bag, Item), true, nullptr, 10, 0,
                  QStringLiteral("请设置图像透明度"), TPropertyView::ItemValue(Bag, Item));
}
