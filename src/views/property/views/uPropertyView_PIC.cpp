/*
 * Binds a picture media's file, transparency, blend, display style, position and border to grid
 * rows. The display style is stored in bag item 3 as an index into SizeModels(), while the row
 * shows the matching text. Reading therefore maps the index to text, and writing maps the text
 * back to an index.
 */
#include "views/property/views/uPropertyView_PIC.h"

#include "common/params/uIPubConList.h"
#include "entity/designed/uMediaData.h"
#include "views/property/uPropertyViewRowSetting.h"
#include "views/property/uStandardPropertyRows.h"

using RS = TPropertyViewRowSetting;

QStringList TPropertyView_PIC::SizeModels() {
  return {QStringLiteral("自动拉伸"), QStringLiteral("原图大小"), QStringLiteral("常规样式")};
}

void TPropertyView_PIC::InitPropertyView() {
  TPropertyView::InitPropertyView();
  SetMediaKind(QStringLiteral("图片"));
  RowPICPath = cxPropertyView->AddRow();
  RowIsTransparent = cxPropertyView->AddRow();
  RowBlendVal = cxPropertyView->AddRow();
  RowSizeModel = cxPropertyView->AddRow();
  Frame.AddPositionRows(cxPropertyView);
  Frame.AddBorderRows(cxPropertyView);
}

void TPropertyView_PIC::ReadMediaData() {
  if (!MediaData || !cxPropertyView) return;
  cxPropertyView->BeginUpdate();
  {
    auto guard = MediaData->Lock();
    TMediaData& bag = *MediaData;
    RS::SetButtonEdit(RowPICPath, ItemCaption(bag, 0), false, ButtonHandler(),
                      QStringLiteral("点击右侧按钮，选择图片文件"), ItemValue(bag, 0));
    TStandardPropertyRows::ReadTransparent(this, RowIsTransparent, bag, 1);
    TStandardPropertyRows::ReadBlend(RowBlendVal, bag, 2);
    const QStringList models = SizeModels();
    const int model = ItemValue(bag, 3).toInt();
    // The combo is built with no value and then set, so an out-of-range index (for example 3 with
    // three styles) leaves it blank rather than failing.
    RS::SetComboBox(RowSizeModel, ItemCaption(bag, 3), ValueChangedHandler(), true, nullptr,
                    QString(), models, QStringLiteral("设置显示样式"));
    RowSizeModel->SetValue(model >= 0 && model < models.size() ? models[model] : QString());
    Frame.ReadPosition(this, bag, 4);
    Frame.ReadBorder(this, bag, 8, QStringLiteral("边框颜色"));
  }
  Frame.RangePropertyItems();
  cxPropertyView->EndUpdate();
}

void TPropertyView_PIC::WriteMediaData() {
  if (!MediaData || !cxPropertyView) return;
  auto guard = MediaData->Lock();
  TMediaData& bag = *MediaData;
  // The path is trimmed before writing, so a path typed with trailing spaces is stored without
  // them.
  WriteRow(bag, 0, RowPICPath, RowPICPath->ValueString().trimmed());
  TStandardPropertyRows::WriteTransparent(RowIsTransparent, bag, 1);
  WriteRow(bag, 2, RowBlendVal, QString::number(RowBlendVal->Value().toInt()));
  const int model = SizeModels().indexOf(RowSizeModel->ValueString());
  // An empty or unknown style writes nothing and keeps item 3's stored index; choosing 常规样式, for
  // example, writes 2.
  if (model >= 0) WriteRow(bag, 3, RowSizeModel, model);
  Frame.WritePosition(bag, 4);
  Frame.WriteBorder(bag, 8);
}

void TPropertyView_PIC::OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) {
  if (Row == RowPICPath) {
    IPubConList* controls = PubConList();
    if (!controls) return;
    // A cancelled dialog returns an empty path, and the row is left as it was.
    const QString path = controls->OpenPicture(QString());
    if (!path.isEmpty()) Row->PostValue(path);
  } else if (Row == Frame.RowTexturePic) {
    Frame.ChooseTexture(cxPropertyView);
  } else {
    TPropertyView::OnEditPropertiesButtonClick(Row, ButtonIndex);
  }
}

void TPropertyView_PIC::OnEditValueChanged(TPropertyGridRow* Row) {
  if (Row == Frame.RowBorderStyle) Frame.RangePropertyItems();
}
