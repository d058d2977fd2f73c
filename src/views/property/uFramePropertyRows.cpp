/*
 * Creates the shared position and border rows of framed media in a property grid, fills them from
 * a media bag and writes edited values back. The Add methods create the rows once; each Read call
 * then captions and fills them from bag items starting at FirstItem, and each Write call stores
 * them back at the same items. Write, RangePropertyItems and ChooseTexture dereference the row
 * pointers, so the Add methods must run first. RangePropertyItems swaps the colour row for the
 * texture row by the shown style, and ChooseTexture fills the texture row from a file dialog.
 */
#include "views/property/uFramePropertyRows.h"

#include <QFileDialog>

#include "entity/designed/uMediaData.h"
#include "platform/paths/uAppPaths.h"
#include "views/property/uPropertyGrid.h"
#include "views/property/uPropertyView.h"
#include "views/property/uPropertyViewRowSetting.h"

using RS = TPropertyViewRowSetting;

// The list position is the stored ordinal, so reordering would change how saved styles read back;
// the texture entry must stay at TextureStyle.
QStringList TFramePropertyRows::BorderStyles() {
  return {QStringLiteral("无边框"), QStringLiteral("线型"), QStringLiteral("填充"),
          QStringLiteral("纹理")};
}

void TFramePropertyRows::AddPositionRows(TPropertyGrid* Grid) {
  // Categories are top-level rows; the four children follow the order that ReadPosition and
  // WritePosition index them in.
  CategoryPosition = Grid->AddRow();
  RowLeft = Grid->AddRow(CategoryPosition);
  RowTop = Grid->AddRow(CategoryPosition);
  RowWidth = Grid->AddRow(CategoryPosition);
  RowHeight = Grid->AddRow(CategoryPosition);
}

void TFramePropertyRows::AddBorderRows(TPropertyGrid* Grid) {
  CategoryBorder = Grid->AddRow();
  RowBorderWidth = Grid->AddRow(CategoryBorder);
  RowBorderStyle = Grid->AddRow(CategoryBorder);
  RowBorderColor = Grid->AddRow(CategoryBorder);
  RowTexturePic = Grid->AddRow(CategoryBorder);
}

// Items FirstItem to FirstItem+3 hold left, top, width and height, each row taking its caption and
// value from its item and limited by TPropertyView::MaxGeometryValue.
void TFramePropertyRows::ReadPosition(TPropertyView* View, TMediaData& Bag, int FirstItem) {
  RS::SetCategory(CategoryPosition, QStringLiteral("位置参数"), true, nullptr, true);
  const char* hints[] = {"请输入左坐标数值", "请输入顶坐标数值", "请输入宽度数值",
                         "请输入高度数值"};
  TPropertyGridRow* rows[] = {RowLeft, RowTop, RowWidth, RowHeight};
  for (int i = 0; i < 4; ++i)
    RS::SetSpinEdit(rows[i], TPropertyView::ItemCaption(Bag, FirstItem + i), true, CategoryPosition,
                    TPropertyView::MaxGeometryValue, 0, View->ValidateHandler(),
                    QString::fromUtf8(hints[i]), TPropertyView::ItemValue(Bag, FirstItem + i));
}

void TFramePropertyRows::WritePosition(TMediaData& Bag, int FirstItem) const {
  const TPropertyGridRow* rows[] = {RowLeft, RowTop, RowWidth, RowHeight};
  for (int i = 0; i < 4; ++i)
    TPropertyView::WriteRow(Bag, FirstItem + i, const_cast<TPropertyGridRow*>(rows[i]),
                            QString::number(rows[i]->Value().toLongLong()));
}

void TFramePropertyRows::ReadBorder(TPropertyView* View, TMediaData& Bag, int FirstItem,
                                    const QString& BorderColorCaption) {
  RS::SetCategory(CategoryBorder, QStringLiteral("边框参数"), true, nullptr, true);
  RS::SetSpinEdit(RowBorderWidth, TPropertyView::ItemCaption(Bag, FirstItem), true, CategoryBorder,
                  TPropertyView::MaxGeometryValue, 0, View->ValidateHandler(),
                  QStringLiteral("请输入边框宽度数值"), TPropertyView::ItemValue(Bag, FirstItem));
  const QStringList styles = BorderStyles();
  bool ok = false;
  // The style is stored as the text of its ordinal. Example: "3" shows "纹理", while "7" or "abc"
  // shows nothing.
  const int style = TPropertyView::ItemValue(Bag, FirstItem + 1).toString().toInt(&ok);
  // An index outside the list leaves the row unset.
  const QString shown = ok && style >= 0 && style < styles.size() ? styles[style] : QString();
  RS::SetComboBox(RowBorderStyle, TPropertyView::ItemCaption(Bag, FirstItem + 1),
                  View->ValueChangedHandler(), true, CategoryBorder, QString(), styles,
                  QStringLiteral("请选择边框样式"));
  // The value is set after the combo box has its list, so it can only be one of the listed styles
  // or empty.
  RowBorderStyle->SetValue(shown);
  RS::SetButtonEdit_Color(RowBorderColor,
                          BorderColorCaption.isEmpty()
                              ? TPropertyView::ItemCaption(Bag, FirstItem + 2)
                              : BorderColorCaption,
                          CategoryBorder, TPropertyView::ItemValue(Bag, FirstItem + 2).toInt(),
                          QStringLiteral("请选择边框颜色"));
  RS::SetButtonEdit(RowTexturePic, TPropertyView::ItemCaption(Bag, FirstItem + 3), false,
                    View->ButtonHandler(), QStringLiteral("点击右侧按钮，选择图片文件"),
                    TPropertyView::ItemValue(Bag, FirstItem + 3));
}

void TFramePropertyRows::WriteBorder(TMediaData& Bag, int FirstItem) const {
  TPropertyView::WriteRow(Bag, FirstItem, RowBorderWidth,
                          QString::number(RowBorderWidth->Value().toLongLong()));
  // The shown text maps back to its ordinal; an unset or unknown style leaves item FirstItem+1
  // untouched.
  const int style = BorderStyles().indexOf(RowBorderStyle->ValueString());
  if (style >= 0) TPropertyView::WriteRow(Bag, FirstItem + 1, RowBorderStyle, style);
  TPropertyView::WriteRow(Bag, FirstItem + 2, RowBorderColor, RowBorderColor->Value().toInt());
  TPropertyView::WriteRow(Bag, FirstItem + 3, RowTexturePic, RowTexturePic->ValueString());
}

void TFramePropertyRows::RangePropertyItems() {
  // Decided by the shown text, so an unset style shows the colour row.
  const bool texture = RowBorderStyle->ValueString() == BorderStyles()[TextureStyle];
  RowBorderColor->SetVisible(!texture);
  RowTexturePic->SetVisible(texture);
}

void TFramePropertyRows::ChooseTexture(QWidget* Parent) {
  QFileDialog dialog(Parent);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilter(
      QStringLiteral("All (*.gif *.png *.apf *.jpg *.jpeg *.bmp *.ico *.emf *.wmf)"));
  // Opens in the TexturePic folder under the program's picture folder.
  dialog.setDirectory(AppPaths::PicDir() + QStringLiteral("/TexturePic"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // Only the first chosen file is used; a cancel or an empty selection leaves the row unchanged.
  RowTexturePic->PostValue(dialog.selectedFiles().first());
}
