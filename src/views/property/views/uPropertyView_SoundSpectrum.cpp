/*
 * Builds the rows of a sound-spectrum media and copies them to and from its bag: colour at item 0,
 * width, height and spacing at items 1 to 3, position from 4 and border from 8. Reads and writes
 * use the same item numbers under the bag lock. A border style change re-ranges the frame rows.
 */
#include "views/property/views/uPropertyView_SoundSpectrum.h"

#include "entity/designed/uMediaData.h"
#include "views/property/uPropertyViewRowSetting.h"

using RS = TPropertyViewRowSetting;

void TPropertyView_SoundSpectrum::InitPropertyView() {
  TPropertyView::InitPropertyView();
  SetMediaKind(QStringLiteral("声音波形"));
  RowPointColor = cxPropertyView->AddRow();
  RowPointWidth = cxPropertyView->AddRow();
  RowPointHeight = cxPropertyView->AddRow();
  RowPointSpace = cxPropertyView->AddRow();
  Frame.AddPositionRows(cxPropertyView);
  Frame.AddBorderRows(cxPropertyView);
}

void TPropertyView_SoundSpectrum::ReadMediaData() {
  if (!MediaData || !cxPropertyView) return;
  cxPropertyView->BeginUpdate();
  {
    auto guard = MediaData->Lock();
    TMediaData& bag = *MediaData;
    // The caption here is fixed text rather than the bag item's caption, unlike the three number
    // rows below.
    RS::SetButtonEdit_Color(RowPointColor, QStringLiteral("柱点颜色"), nullptr,
                            ItemValue(bag, 0).toInt(), QStringLiteral("请选择柱点颜色"));
    // Each entry ties a row to its bag item and hint, so all three spin edits share one 0 to
    // MaxNumberValue range and validation.
    const struct {
      TPropertyGridRow* Row;
      int Item;
      const char* Hint;
    } numbers[] = {{RowPointWidth, 1, "请输入柱点宽度数值"},
                   {RowPointHeight, 2, "请输入柱点高度数值"},
                   {RowPointSpace, 3, "请输入柱点间距数值"}};
    for (const auto& n : numbers)
      RS::SetSpinEdit(n.Row, ItemCaption(bag, n.Item), true, nullptr, MaxNumberValue, 0,
                      ValidateHandler(), QString::fromUtf8(n.Hint), ItemValue(bag, n.Item));
    Frame.ReadPosition(this, bag, 4);
    // The border colour row gets a fixed caption here.
    Frame.ReadBorder(this, bag, 8, QStringLiteral("边框颜色"));
  }
  // Runs after the lock is released and shows only the border rows the style needs.
  Frame.RangePropertyItems();
  cxPropertyView->EndUpdate();
}

void TPropertyView_SoundSpectrum::WriteMediaData() {
  if (!MediaData || !cxPropertyView) return;
  auto guard = MediaData->Lock();
  TMediaData& bag = *MediaData;
  WriteRow(bag, 0, RowPointColor, RowPointColor->Value().toInt());
  // Numbers are written back as decimal strings, such as "12", matching how the spin rows were
  // filled.
  WriteRow(bag, 1, RowPointWidth, QString::number(RowPointWidth->Value().toLongLong()));
  WriteRow(bag, 2, RowPointHeight, QString::number(RowPointHeight->Value().toLongLong()));
  WriteRow(bag, 3, RowPointSpace, QString::number(RowPointSpace->Value().toLongLong()));
  Frame.WritePosition(bag, 4);
  Frame.WriteBorder(bag, 8);
}

void TPropertyView_SoundSpectrum::OnEditPropertiesButtonClick(TPropertyGridRow* Row,
                                                              int ButtonIndex) {
  // The texture button opens the texture chooser; every other button goes to the base view.
  if (Row == Frame.RowTexturePic)
    Frame.ChooseTexture(cxPropertyView);
  else
    TPropertyView::OnEditPropertiesButtonClick(Row, ButtonIndex);
}

void TPropertyView_SoundSpectrum::OnEditValueChanged(TPropertyGridRow* Row) {
  if (Row == Frame.RowBorderStyle) Frame.RangePropertyItems();
}
