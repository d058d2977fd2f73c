/*
 * Binds a label media's caption, transparency, position and border to grid rows. Bag items 0 and 1
 * hold the caption and transparency, and the frame rows start at 2 (position) and 6 (border).
 * Reading and writing must use the same item numbers.
 */
#include "views/property/views/uPropertyView_Label.h"

#include "entity/designed/uMediaData.h"
#include "views/property/uStandardPropertyRows.h"

void TPropertyView_Label::InitPropertyView() {
  TPropertyView::InitPropertyView();
  SetMediaKind(QStringLiteral("文字"));
  RowCaption = cxPropertyView->AddRow();
  RowIsTransparent = cxPropertyView->AddRow();
  Frame.AddPositionRows(cxPropertyView);
  Frame.AddBorderRows(cxPropertyView);
}

void TPropertyView_Label::ReadMediaData() {
  if (!MediaData || !cxPropertyView) return;
  cxPropertyView->BeginUpdate();
  {
    auto guard = MediaData->Lock();
    TMediaData& bag = *MediaData;
    TStandardPropertyRows::ReadText(this, RowCaption, bag, 0);
    TStandardPropertyRows::ReadTransparent(this, RowIsTransparent, bag, 1);
    Frame.ReadPosition(this, bag, 2);
    Frame.ReadBorder(this, bag, 6);
  }
  Frame.RangePropertyItems();
  cxPropertyView->EndUpdate();
}

void TPropertyView_Label::WriteMediaData() {
  if (!MediaData || !cxPropertyView) return;
  auto guard = MediaData->Lock();
  TMediaData& bag = *MediaData;
  // The caption is written untrimmed, so leading and trailing spaces the user typed are kept.
  WriteRow(bag, 0, RowCaption, RowCaption->ValueString());
  TStandardPropertyRows::WriteTransparent(RowIsTransparent, bag, 1);
  Frame.WritePosition(bag, 2);
  Frame.WriteBorder(bag, 6);
}

void TPropertyView_Label::OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) {
  if (Row == RowCaption) {
    TStandardPropertyRows::EditText(Row);
  } else if (Row == Frame.RowTexturePic) {
    Frame.ChooseTexture(cxPropertyView);
  } else {
    TPropertyView::OnEditPropertiesButtonClick(Row, ButtonIndex);
  }
}

void TPropertyView_Label::OnEditValueChanged(TPropertyGridRow* Row) {
  // Other row edits need no follow-up here; only the border style changes which frame rows show.
  if (Row == Frame.RowBorderStyle) Frame.RangePropertyItems();
}
