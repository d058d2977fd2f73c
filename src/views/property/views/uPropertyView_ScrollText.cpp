/*
 * Builds the property rows of a scrolling-text media and copies them to and from its data bag:
 * caption at item 0, transparency 1, blend 2, font and font colour both 3, background colour 4,
 * direction 5, position from 6 and border from 10. ReadMediaData and WriteMediaData use the same
 * item numbers under the bag lock, so a change to one layout must be made in both. The direction
 * is stored as a number but shown by name, and the two helpers map between them. On commit,
 * OnChangItem hands the bag to the media and, after a direction change, shows the caption as the
 * media lists it again.
 */
#include "views/property/views/uPropertyView_ScrollText.h"

#include "entity/designed/uIMediaObject.h"
#include "entity/designed/uMediaData.h"
#include "entity/designed/uMediaObject.h"
#include "views/property/uPropertyViewRowSetting.h"
#include "views/property/uStandardPropertyRows.h"

using RS = TPropertyViewRowSetting;

namespace {

// By stored direction number (sdLeft, sdRight, sdUp, sdDown).
const char* const DirectNames[] = {"向左", "向右", "向上", "向下"};
// Must equal the length of DirectNames; both lookups are bounded by it.
constexpr int DirectCount = 4;

}  // namespace

// The list order puts "向右" first, while the stored numbers put "向左" first, so a list position
// cannot be stored as the direction number.
TPropertyView_ScrollText::TPropertyView_ScrollText()
    : FDirectItems{QStringLiteral("向右"), QStringLiteral("向左"), QStringLiteral("向上"),
                   QStringLiteral("向下")} {}

// Stored 1 gives "向右"; a negative or too-large number, such as 4, gives an empty string rather
// than reading past the table.
QString TPropertyView_ScrollText::DirectionText(int Direct) {
  return Direct >= 0 && Direct < DirectCount ? QString::fromUtf8(DirectNames[Direct]) : QString();
}

// Compares the text with each name in stored order, so "向上" gives 2; an empty or unknown text
// gives -1.
int TPropertyView_ScrollText::DirectionOf(const QString& Text) {
  for (int i = 0; i < DirectCount; ++i)
    if (Text == QString::fromUtf8(DirectNames[i])) return i;
  return -1;
}

// The row pointers stay null until this runs, and ReadMediaData and WriteMediaData dereference
// them.
void TPropertyView_ScrollText::InitPropertyView() {
  TPropertyView::InitPropertyView();
  SetMediaKind(QStringLiteral("滚动文字"));
  RowCaption = cxPropertyView->AddRow();
  RowIsTransparent = cxPropertyView->AddRow();
  RowBlendVal = cxPropertyView->AddRow();
  RowFont = cxPropertyView->AddRow();
  RowFontColor = cxPropertyView->AddRow();
  RowBackGroundColor = cxPropertyView->AddRow();
  RowDirect = cxPropertyView->AddRow();
  Frame.AddPositionRows(cxPropertyView);
  Frame.AddBorderRows(cxPropertyView);
}

void TPropertyView_ScrollText::ReadMediaData() {
  if (!MediaData || !cxPropertyView) return;
  // The lock is held only inside the inner block, so it is released before the frame rows are
  // re-ranged and the grid update ends.
  cxPropertyView->BeginUpdate();
  {
    auto guard = MediaData->Lock();
    TMediaData& bag = *MediaData;
    TStandardPropertyRows::ReadText(this, RowCaption, bag, 0);
    TStandardPropertyRows::ReadTransparent(this, RowIsTransparent, bag, 1);
    TStandardPropertyRows::ReadBlend(RowBlendVal, bag, 2);
    TStandardPropertyRows::ReadFont(this, RowFont, bag, 3);
    TStandardPropertyRows::ReadFontColor(RowFontColor, bag, 3);
    RS::SetButtonEdit_Color(RowBackGroundColor, ItemCaption(bag, 4), nullptr,
                            ItemValue(bag, 4).toInt(), QStringLiteral("请选择背景颜色"));
    bool ok = false;
    // The item is read through its string form; if it does not parse, ok stays false and the row
    // shows an empty value.
    const int direct = ItemValue(bag, 5).toString().toInt(&ok);
    RS::SetComboBox(RowDirect, ItemCaption(bag, 5), ValueChangedHandler(), true, nullptr, QString(),
                    FDirectItems, QStringLiteral("文字移动方向"));
    // Shown by name, not by list position: the list starts with "向右".
    RowDirect->SetValue(ok ? DirectionText(direct) : QString());
    Frame.ReadPosition(this, bag, 6);
    Frame.ReadBorder(this, bag, 10);
  }
  // Shows or hides the border rows to match the border style just read.
  Frame.RangePropertyItems();
  cxPropertyView->EndUpdate();
}

void TPropertyView_ScrollText::WriteMediaData() {
  if (!MediaData || !cxPropertyView) return;
  auto guard = MediaData->Lock();
  TMediaData& bag = *MediaData;
  WriteRow(bag, 0, RowCaption, RowCaption->ValueString());
  TStandardPropertyRows::WriteTransparent(RowIsTransparent, bag, 1);
  WriteRow(bag, 2, RowBlendVal, QString::number(RowBlendVal->Value().toInt()));
  // The font row edits the media's font object itself; its item keeps the
  // reference.
  RowFont->SetModified(false);
  TStandardPropertyRows::WriteFontColor(RowFontColor, bag, 3);
  WriteRow(bag, 4, RowBackGroundColor, RowBackGroundColor->Value().toInt());
  // An empty or unknown name gives -1, and item 5 then keeps its old value.
  const int direct = DirectionOf(RowDirect->ValueString());
  if (direct >= 0) WriteRow(bag, 5, RowDirect, direct);
  Frame.WritePosition(bag, 6);
  Frame.WriteBorder(bag, 10);
}

void TPropertyView_ScrollText::OnChangItem() {
  // Whether the direction was edited is taken first, before the rows are written back.
  const bool directChanged = RowDirect && RowDirect->Modified();
  WriteMediaData();
  // Keep the bag: refreshing the media may show another media's bag and
  // free this view.
  const std::shared_ptr<TMediaData> bag = MediaData;
  if (!bag) return;
  IMediaObject* media = nullptr;
  {
    // The media pointer is only read under the lock; the calls into the media below run without
    // it.
    auto guard = bag->Lock();
    media = bag->_IMediaObject;
  }
  if (!media) return;
  // The media takes the values just written to the bag.
  media->ReadMediaData();
  // A right-scrolling caption is listed reversed: after a change of
  // direction the caption row shows it in the new order.
  if (auto* object = dynamic_cast<TMediaObject*>(media); object && directChanged) {
    // The media writes its own values back into the bag, so item 0 now holds the caption in the
    // order the new direction gives it.
    object->WriteMediaData();
    auto guard = bag->Lock();
    RowCaption->SetValue(ItemValue(*bag, 0));
  }
  // The media is refreshed last, after the bag and the caption row agree.
  media->RefreshMedia();
}

// The caption, font and texture buttons open their own editors; every other button goes to the
// base view.
void TPropertyView_ScrollText::OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) {
  if (Row == RowCaption) {
    TStandardPropertyRows::EditText(Row);
  } else if (Row == RowFont) {
    TStandardPropertyRows::EditFont(Row, MediaData);
  } else if (Row == Frame.RowTexturePic) {
    Frame.ChooseTexture(cxPropertyView);
  } else {
    TPropertyView::OnEditPropertiesButtonClick(Row, ButtonIndex);
  }
}

void TPropertyView_ScrollText::OnEditValueChanged(TPropertyGridRow* Row) {
  // Only a border style change alters which frame rows are shown.
  if (Row == Frame.RowBorderStyle) Frame.RangePropertyItems();
}
