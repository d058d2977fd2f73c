/*
 * Builds the rows of a text media and copies them to and from its bag: text at item 0, font and
 * font colour both at 1, background colour 2, transparency 3, blend 4, position from 5 and border
 * from 9. ReadMediaData fills the rows inside BeginUpdate and EndUpdate while holding the bag
 * lock, and WriteMediaData writes them back under the same item numbers. The text and font buttons
 * open their editors, the texture button opens the chooser, and a border style change re-ranges
 * the frame rows.
 */
#include "views/property/views/uPropertyView_Text.h"

#include "entity/designed/uMediaData.h"
#include "views/property/uPropertyViewRowSetting.h"
#include "views/property/uStandardPropertyRows.h"

using RS = TPropertyViewRowSetting;

void TPropertyView_Text::InitPropertyView() {
  TPropertyView::InitPropertyView();
  SetMediaKind(QStringLiteral("文字"));
  // Row pointers stay null until this runs, and reading or writing dereferences them.
  RowText = cxPropertyView->AddRow();
  RowFont = cxPropertyView->AddRow();
  RowFontColor = cxPropertyView->AddRow();
  RowBackGroundColor = cxPropertyView->AddRow();
  RowIsTransparent = cxPropertyView->AddRow();
  RowBlendVal = cxPropertyView->AddRow();
  Frame.AddPositionRows(cxPropertyView);
  Frame.AddBorderRows(cxPropertyView);
}

void TPropertyView_Text::ReadMediaData() {
  // With no bag or no grid there is nothing to show, so the rows are left as they are.
  if (!MediaData || !cxPropertyView) return;
  cxPropertyView->BeginUpdate();
  {
    auto guard = MediaData->Lock();
    TMediaData& bag = *MediaData;
    TStandardPropertyRows::ReadText(this, RowText, bag, 0);
    // Font and font colour both come from item 1, and only the colour is written back.
    TStandardPropertyRows::ReadFont(this, RowFont, bag, 1);
    TStandardPropertyRows::ReadFontColor(RowFontColor, bag, 1);
    RS::SetButtonEdit_Color(RowBackGroundColor, ItemCaption(bag, 2), nullptr,
                            ItemValue(bag, 2).toInt(), QStringLiteral("请选择背景颜色"));
    TStandardPropertyRows::ReadTransparent(this, RowIsTransparent, bag, 3);
    TStandardPropertyRows::ReadBlend(RowBlendVal, bag, 4);
    // Position takes items 5 to 8, so the border starts at 9.
    Frame.ReadPosition(this, bag, 5);
    Frame.ReadBorder(this, bag, 9);
  }
  // Runs outside the lock so the border rows shown match the border style just read.
  Frame.RangePropertyItems();
  cxPropertyView->EndUpdate();
}

void TPropertyView_Text::WriteMediaData() {
  if (!MediaData || !cxPropertyView) return;
  auto guard = MediaData->Lock();
  TMediaData& bag = *MediaData;
  WriteRow(bag, 0, RowText, RowText->ValueString());
  // The font row edits the media's font object itself; its item keeps the
  // reference.
  RowFont->SetModified(false);
  TStandardPropertyRows::WriteFontColor(RowFontColor, bag, 1);
  WriteRow(bag, 2, RowBackGroundColor, RowBackGroundColor->Value().toInt());
  TStandardPropertyRows::WriteTransparent(RowIsTransparent, bag, 3);
  // The blend is stored as a decimal string of its integer value.
  WriteRow(bag, 4, RowBlendVal, QString::number(RowBlendVal->Value().toInt()));
  Frame.WritePosition(bag, 5);
  Frame.WriteBorder(bag, 9);
}

void TPropertyView_Text::OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) {
  if (Row == RowText) {
    TStandardPropertyRows::EditText(Row);
  } else if (Row == RowFont) {
    TStandardPropertyRows::EditFont(Row, MediaData);
  } else if (Row == Frame.RowTexturePic) {
    Frame.ChooseTexture(cxPropertyView);
  } else {
    TPropertyView::OnEditPropertiesButtonClick(Row, ButtonIndex);
  }
}

void TPropertyView_Text::OnEditValueChanged(TPropertyGridRow* Row) {
  if (Row == Frame.RowBorderStyle) Frame.RangePropertyItems();
}
