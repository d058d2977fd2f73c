/*
 * Maps a camera media's bag onto the property grid and back. InitPropertyView creates the rows
 * once. ReadMediaData fills them under the bag lock and then shows or hides rows by mode, and
 * WriteMediaData copies edited rows back by fixed item index. The keying colour and tolerance have
 * no row of their own: they wait in BackColor and BackColorDriftVal between the keying window and
 * the next write, flagged by FMixingChanged. The mode row stands for two bag items, 5 (enabled)
 * and 4 (transparent).
 */
#include "views/property/views/uPropertyView_Camera.h"

#include "common/params/uIPubConList.h"
#include "entity/designed/uMediaData.h"
#include "forms/uSelecttCamerafrm.h"
#include "forms/uTSCameraBackMixingParamfrm.h"
#include "views/property/uPropertyViewRowSetting.h"

using RS = TPropertyViewRowSetting;

QStringList TPropertyView_Camera::Modes() {
  return {QStringLiteral("禁止虚拟背景"), QStringLiteral("背景图像模式"),
          QStringLiteral("背景透明模式")};
}

int TPropertyView_Camera::Mode() const {
  // Index of the row's text within Modes(), so 0, 1 or 2. It is -1 before the row exists or when
  // its text is none of the three.
  return RowMode ? Modes().indexOf(RowMode->ValueString()) : -1;
}

void TPropertyView_Camera::InitPropertyView() {
  TPropertyView::InitPropertyView();
  SetMediaKind(QStringLiteral("摄像头"));
  RowDevice = cxPropertyView->AddRow();
  CategoryBackground = cxPropertyView->AddRow();
  // The three rows under CategoryBackground come after RowDevice and before the frame rows, in
  // this order.
  RowMode = cxPropertyView->AddRow(CategoryBackground);
  RowMixingParam = cxPropertyView->AddRow(CategoryBackground);
  RowBackgroundImage = cxPropertyView->AddRow(CategoryBackground);
  Frame.AddPositionRows(cxPropertyView);
  Frame.AddBorderRows(cxPropertyView);
}

void TPropertyView_Camera::ReadMediaData() {
  if (!MediaData || !cxPropertyView) return;
  cxPropertyView->BeginUpdate();
  {
    auto guard = MediaData->Lock();
    TMediaData& bag = *MediaData;
    RS::SetButtonEdit(RowDevice, ItemCaption(bag, 0), true, ButtonHandler(),
                      QStringLiteral("点击右侧按钮，选择摄像头设备序号"), ItemValue(bag, 0));
    // Read here so the keying window opens on the stored values. FMixingChanged is cleared so that
    // a keying edit made before this read is not written over the freshly read pair.
    BackColor = ItemValue(bag, 1).toInt();
    BackColorDriftVal = ItemValue(bag, 2).toInt();
    FMixingChanged = false;
    RS::SetCategory(CategoryBackground, QStringLiteral("虚拟背景参数"), true, nullptr, true);
    const bool enabled = ItemValue(bag, 5).toBool();
    const bool transparent = ItemValue(bag, 4).toBool();
    const QStringList modes = Modes();
    // Two booleans pick one of three modes, and disabled wins whatever item 4 says. For example,
    // item 5 true and item 4 false give index 1, the picture mode.
    RS::SetComboBox(RowMode, QStringLiteral("虚拟背景模式"), ValueChangedHandler(), true,
                    CategoryBackground,
                    modes[!enabled      ? 0
                          : transparent ? 2
                                        : 1],
                    modes, QStringLiteral("选择虚拟背景模式"));
    // The row shows only placeholder text; the values themselves sit in BackColor and
    // BackColorDriftVal.
    RS::SetButtonEdit(RowMixingParam, QStringLiteral("抠图参数"), true, ButtonHandler(),
                      QStringLiteral("请设置抠图参数"), QStringLiteral("(请设置抠图参数)"));
    RS::SetButtonEdit(RowBackgroundImage, ItemCaption(bag, 3), false, ButtonHandler(),
                      QStringLiteral("点击右侧按钮，选择背景图像文件"), ItemValue(bag, 3));
    Frame.ReadPosition(this, bag, 6);
    Frame.ReadBorder(this, bag, 10, QStringLiteral("边框颜色"));
  }
  // Run after the lock scope ends and before EndUpdate, so row visibility matches the mode just
  // read.
  RangePropertyItems();
  Frame.RangePropertyItems();
  cxPropertyView->EndUpdate();
}

void TPropertyView_Camera::RangePropertyItems() {
  const int mode = Mode();
  RowMixingParam->SetVisible(mode == 1 || mode == 2);
  RowBackgroundImage->SetVisible(mode == 1);
}

void TPropertyView_Camera::WriteMediaData() {
  if (!MediaData || !cxPropertyView) return;
  auto guard = MediaData->Lock();
  TMediaData& bag = *MediaData;
  WriteRow(bag, 0, RowDevice, RowDevice->Value().toInt());
  // The pair is written only after the keying window was accepted, and only when the bag has items
  // 1 and 2 (Count above 2).
  if (FMixingChanged && bag.Count() > 2) {
    bag.GetItem(1).PropertyVal = BackColor;
    bag.GetItem(2).PropertyVal = BackColorDriftVal;
    FMixingChanged = false;
  }
  WriteRow(bag, 3, RowBackgroundImage, RowBackgroundImage->ValueString().trimmed());
  // Mode 0 clears item 5 but leaves item 4, so the last transparency choice survives. Mode 2
  // writes true to both items; mode 1 writes item 5 true and item 4 false. A mode of -1 writes
  // nothing but still clears the modified flag.
  if (RowMode->Modified() && bag.Count() > 5) {
    const int mode = Mode();
    if (mode >= 0) {
      bag.GetItem(5).PropertyVal = mode != 0;
      if (mode != 0) bag.GetItem(4).PropertyVal = mode == 2;
    }
    RowMode->SetModified(false);
  }
  Frame.WritePosition(bag, 6);
  Frame.WriteBorder(bag, 10);
}

void TPropertyView_Camera::OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) {
  if (Row == RowDevice) {
    TSelectCameraDeviceForm form(cxPropertyView);
    form.SetCurrentDeviceIndex(Row->Value().toInt());
    // A negative index from the window is ignored, leaving the row as it was.
    if (form.exec() == QDialog::Accepted && form.DeviceIndex() >= 0)
      Row->PostValue(form.DeviceIndex());
  } else if (Row == RowMixingParam) {
    TTSCameraBackMixingParamForm form(cxPropertyView);
    // The window shows only with a device to preview.
    if (!form.Init(RowDevice->Value().toInt(), BackColor, BackColorDriftVal)) return;
    if (form.exec() != QDialog::Accepted) return;
    BackColor = form.BackColor;
    BackColorDriftVal = form.BackColorDriftVal;
    FMixingChanged = true;
    // Posting the row hands the pair to the media like any other edit.
    Row->PostValue(QStringLiteral("(请设置抠图参数)"));
  } else if (Row == RowBackgroundImage) {
    IPubConList* controls = PubConList();
    if (!controls) return;
    // An empty path means the picture dialog was cancelled, and the row keeps its value.
    const QString path = controls->OpenPicture(QString());
    if (!path.isEmpty()) Row->PostValue(path);
  } else if (Row == Frame.RowTexturePic) {
    Frame.ChooseTexture(cxPropertyView);
  } else {
    // Rows this view does not handle itself, including the other frame rows, go to the base
    // handler.
    TPropertyView::OnEditPropertiesButtonClick(Row, ButtonIndex);
  }
}

// Any mode change re-ranges the rows. Choosing the transparent mode also posts the first border
// style, and that posted value comes back through this handler as the border row, which re-ranges
// the frame rows.
void TPropertyView_Camera::OnEditValueChanged(TPropertyGridRow* Row) {
  if (Row == RowMode) {
    RangePropertyItems();
    // Keyed onto what lies beneath, a border would frame nothing.
    if (Mode() == 2) Frame.RowBorderStyle->PostValue(TFramePropertyRows::BorderStyles().first());
  }
  if (Row == Frame.RowBorderStyle) Frame.RangePropertyItems();
}
