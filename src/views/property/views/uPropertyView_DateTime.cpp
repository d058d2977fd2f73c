/*
 * Shows a date-time media's format, font, colours, transparency, blend, position and border as
 * grid rows, and writes edits back to the bag. The format row lists sample texts rather than
 * format strings. FormatItems renders one sample per entry of TDateTimeText::Formats(), and
 * reading and writing translate between the two by list position. The format lives in bag item 13,
 * after the frame rows that start at 5 and 9.
 */
#include "views/property/views/uPropertyView_DateTime.h"

#include "entity/designed/uMediaData.h"
#include "entity/media/datetime/uDateTimeText.h"
#include "views/property/uPropertyViewRowSetting.h"
#include "views/property/uStandardPropertyRows.h"

using RS = TPropertyViewRowSetting;

QStringList TPropertyView_DateTime::FormatItems(const QDateTime& Time) {
  // Indexed in step with formats, so Formats() must not hold more than these four entries.
  const char* const shows[] = {"  (时:分)", "  (月-日 时:分)", "  (年-月-日 时:分)",
                               "  (x年x月x日)"};
  const QStringList& formats = TDateTimeText::Formats();
  QStringList items;
  for (int i = 0; i < formats.size(); ++i)
    items << TDateTimeText::Text(formats[i], Time) + QString::fromUtf8(shows[i]);
  return items;
}

void TPropertyView_DateTime::InitPropertyView() {
  TPropertyView::InitPropertyView();
  SetMediaKind(QStringLiteral("日期时间"));
  RowDateTimeFormat = cxPropertyView->AddRow();
  RowFont = cxPropertyView->AddRow();
  RowFontColor = cxPropertyView->AddRow();
  RowBackGroundColor = cxPropertyView->AddRow();
  RowIsTransparent = cxPropertyView->AddRow();
  RowBlendVal = cxPropertyView->AddRow();
  Frame.AddPositionRows(cxPropertyView);
  Frame.AddBorderRows(cxPropertyView);
}

void TPropertyView_DateTime::ReadMediaData() {
  if (!MediaData || !cxPropertyView) return;
  // The samples are built once per read, from Clock when it is set and otherwise from the current
  // time.
  const QStringList items = FormatItems(Clock ? Clock() : QDateTime::currentDateTime());
  cxPropertyView->BeginUpdate();
  {
    auto guard = MediaData->Lock();
    TMediaData& bag = *MediaData;
    // A stored format that is not in Formats() gives -1, and the row is then left empty instead of
    // picking a format.
    const int format = TDateTimeText::Formats().indexOf(ItemValue(bag, 13).toString());
    RS::SetComboBox(RowDateTimeFormat, ItemCaption(bag, 13), ValueChangedHandler(), true, nullptr,
                    format >= 0 ? items[format] : QString(), items,
                    QStringLiteral("设置时间日期格式"));
    TStandardPropertyRows::ReadFont(this, RowFont, bag, 1);
    TStandardPropertyRows::ReadFontColor(RowFontColor, bag, 1);
    RS::SetButtonEdit_Color(RowBackGroundColor, ItemCaption(bag, 2), nullptr,
                            ItemValue(bag, 2).toInt(), QStringLiteral("请选择背景颜色"));
    TStandardPropertyRows::ReadTransparent(this, RowIsTransparent, bag, 3);
    TStandardPropertyRows::ReadBlend(RowBlendVal, bag, 4);
    Frame.ReadPosition(this, bag, 5);
    Frame.ReadBorder(this, bag, 9);
  }
  // Border rows are shown or hidden by the style just read, after the lock is released.
  Frame.RangePropertyItems();
  cxPropertyView->EndUpdate();
}

void TPropertyView_DateTime::WriteMediaData() {
  if (!MediaData || !cxPropertyView) return;
  auto guard = MediaData->Lock();
  TMediaData& bag = *MediaData;
  // The font row edits the media's font object itself; its item keeps the
  // reference.
  RowFont->SetModified(false);
  TStandardPropertyRows::WriteFontColor(RowFontColor, bag, 1);
  WriteRow(bag, 2, RowBackGroundColor, RowBackGroundColor->Value().toInt());
  TStandardPropertyRows::WriteTransparent(RowIsTransparent, bag, 3);
  // Blend is stored as text: the row's integer is written back through QString::number.
  WriteRow(bag, 4, RowBlendVal, QString::number(RowBlendVal->Value().toInt()));
  Frame.WritePosition(bag, 5);
  Frame.WriteBorder(bag, 9);
  // By position in the row's own list: the time in the items is the one
  // they were built from, however long ago.
  const QStringList& formats = TDateTimeText::Formats();
  const int format = RowDateTimeFormat->Items().indexOf(RowDateTimeFormat->ValueString());
  // An empty or unknown selection falls back to the first format, so the value handed to WriteRow
  // is always one of Formats().
  WriteRow(bag, 13, RowDateTimeFormat,
           format >= 0 && format < formats.size() ? formats[format] : formats.first());
}

void TPropertyView_DateTime::OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) {
  if (Row == RowFont) {
    TStandardPropertyRows::EditFont(Row, MediaData);
  } else if (Row == Frame.RowTexturePic) {
    Frame.ChooseTexture(cxPropertyView);
  } else {
    TPropertyView::OnEditPropertiesButtonClick(Row, ButtonIndex);
  }
}

void TPropertyView_DateTime::OnEditValueChanged(TPropertyGridRow* Row) {
  // Only a change of border style alters which rows are shown.
  if (Row == Frame.RowBorderStyle) Frame.RangePropertyItems();
}
