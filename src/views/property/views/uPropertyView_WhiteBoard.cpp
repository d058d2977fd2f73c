/*
 * Edits the page background: picture path at item 0, colour at 1, and width and height at 2 and 3.
 * When the width or height is validated, the other side is derived from the video size so that the
 * page keeps the video's proportions. The user is asked first if the new size would leave media
 * outside the page, and the confirmed size is kept in FPendingPanel. OnChangItem then applies that
 * size to the system settings' design panel within the committed change, before the base commit
 * runs.
 */
#include "views/property/views/uPropertyView_WhiteBoard.h"

#include <QDir>
#include <algorithm>
#include <utility>
#include <cstdlib>

#include "common/params/uComputeVideoAndDesignPanelSize.h"
#include "common/params/uIPubConList.h"
#include "common/params/uSystemParameter.h"
#include "common/uSystem.h"
#include "entity/programme/uProgrammeExtent.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/uEntity.h"
#include "entity/designed/uMediaData.h"
#include "platform/paths/uAppPaths.h"
#include "views/dialogs/uMessageDlgForm.h"
#include "views/property/uPropertyViewRowSetting.h"

using RS = TPropertyViewRowSetting;

void TPropertyView_WhiteBoard::InitPropertyView() {
  TPropertyView::InitPropertyView();
  SetMediaKind(QStringLiteral("背景"));
  RowBackGroundPICPath = cxPropertyView->AddRow();
  // No position or border rows are added here, unlike the other media views.
  RowBackGroundColor = cxPropertyView->AddRow();
  RowWidth = cxPropertyView->AddRow();
  RowHeight = cxPropertyView->AddRow();
}

void TPropertyView_WhiteBoard::ReadMediaData() {
  if (!MediaData || !cxPropertyView) return;
  cxPropertyView->BeginUpdate();
  {
    auto guard = MediaData->Lock();
    TMediaData& bag = *MediaData;
    RS::SetButtonEdit(RowBackGroundPICPath, ItemCaption(bag, 0), false, ButtonHandler(),
                      QStringLiteral("点击右侧按钮，选择图片文件"), ItemValue(bag, 0));
    RS::SetButtonEdit_Color(RowBackGroundColor, ItemCaption(bag, 1), nullptr,
                            ItemValue(bag, 1).toInt(), QStringLiteral("请选择背景颜色"));
    // The spin range of 0 to MaxGeometryValue is the same bound that validation clamps to.
    RS::SetSpinEdit(RowWidth, ItemCaption(bag, 2), true, nullptr, MaxGeometryValue, 0,
                    ValidateHandler(), QStringLiteral("请输入宽度数值"), ItemValue(bag, 2));
    RS::SetSpinEdit(RowHeight, ItemCaption(bag, 3), true, nullptr, MaxGeometryValue, 0,
                    ValidateHandler(), QStringLiteral("请输入高度数值"), ItemValue(bag, 3));
  }
  cxPropertyView->EndUpdate();
}

void TPropertyView_WhiteBoard::WriteMediaData() {
  if (!MediaData || !cxPropertyView) return;
  auto guard = MediaData->Lock();
  TMediaData& bag = *MediaData;
  // Leading and trailing spaces are trimmed from the path before it is stored.
  WriteRow(bag, 0, RowBackGroundPICPath, RowBackGroundPICPath->ValueString().trimmed());
  WriteRow(bag, 1, RowBackGroundColor, RowBackGroundColor->Value().toInt());
  WriteRow(bag, 2, RowWidth, QString::number(RowWidth->Value().toLongLong()));
  WriteRow(bag, 3, RowHeight, QString::number(RowHeight->Value().toLongLong()));
}

void TPropertyView_WhiteBoard::OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) {
  if (Row != RowBackGroundPICPath) {
    TPropertyView::OnEditPropertiesButtonClick(Row, ButtonIndex);
    return;
  }
  IPubConList* controls = PubConList();
  if (!controls) return;
  // The picture dialog starts in the Background folder when that folder exists, and otherwise gets
  // an empty start folder.
  const QString folder = AppPaths::PicDir() + QStringLiteral("/Background");
  const QString path = controls->OpenPicture(QDir(folder).exists() ? folder : QString());
  // An empty result, such as a cancelled dialog, leaves the row unchanged.
  if (!path.isEmpty()) Row->PostValue(path);
}

void TPropertyView_WhiteBoard::OnEditPropertiesValidate(TPropertyGridRow* Row,
                                                        QString& DisplayValue, QString& ErrorText,
                                                        bool& Error) {
  TPropertyView::OnEditPropertiesValidate(Row, DisplayValue, ErrorText, Error);
  // The base validation runs first, and any error it reports ends the size logic.
  if (Error || FIsComputing || (Row != RowWidth && Row != RowHeight)) return;
  bool ok = false;
  int value = DisplayValue.trimmed().toInt(&ok);
  const int old = Row->Value().toString().toInt();
  // Text that does not parse, or a value that has not changed, is accepted as typed with no
  // recomputation.
  if (!ok || value == old) return;
  // Sizes move in steps of 4; a smaller change still moves one step.
  if (std::abs(value - old) < 4) value = value > old ? old / 4 * 4 + 4 : old / 4 * 4 - 4;
  value = std::clamp(value, 0, MaxGeometryValue);

  TSystemParameter* settings = SystemParameter();
  // Without system settings, the rows' own current width and height stand in for the video size.
  const int videoWidth = settings ? settings->VideoWidth : RowWidth->Value().toInt();
  const int videoHeight = settings ? settings->VideoHeight : RowHeight->Value().toInt();
  const bool isWidth = Row == RowWidth;
  TComputeVideoAndDesignPanelSize size;
  // Only the edited side takes the new value, and the Compute type tells which side the other is
  // derived from.
  size.Compute(videoWidth, videoHeight, isWidth ? value : RowWidth->Value().toInt(),
               isWidth ? RowHeight->Value().toInt() : value,
               isWidth ? TComputeVideoAndDesignPanelSizeType::DesignPanelWidthType
                       : TComputeVideoAndDesignPanelSizeType::DesignPanelHeightType);
  const int width = std::clamp(size.DesignPanelWidth, 0, MaxGeometryValue);
  const int height = std::clamp(size.DesignPanelHeight, 0, MaxGeometryValue);
  // The size is the whole programme's: every page's panel and frame. A
  // smaller one hides media on pages the user is not looking at, so that
  // is asked first.
  if (!ConfirmSize(width, height)) {
    // Declining puts the old number back into the display, so the edit ends unchanged.
    DisplayValue = QString::number(old);
    return;
  }

  FIsComputing = true;
  DisplayValue = QString::number(isWidth ? width : height);
  TPropertyGridRow* other = isWidth ? RowHeight : RowWidth;
  // The other row is written back with this edit as if the user typed it.
  other->SetValue(QString::number(isWidth ? height : width));
  other->SetModified(true);
  FIsComputing = false;
  // A valid size marks a pending panel change for the next commit.
  FPendingPanel = QSize(width, height);
}

void TPropertyView_WhiteBoard::OnChangItem() {
  // Taking and clearing the pending size means a later commit will not apply it again.
  const QSize panel = std::exchange(FPendingPanel, QSize());
  // A default QSize is invalid, so a commit with no confirmed size skips the settings entirely.
  TSystemParameter* settings = panel.isValid() ? SystemParameter() : nullptr;
  if (settings && (settings->DesignPanelWidth != panel.width() ||
                   settings->DesignPanelHeight != panel.height())) {
    settings->DesignPanelWidth = panel.width();
    settings->DesignPanelHeight = panel.height();
    // Shown at once, not first when the project is opened again. Sizing
    // the panel reads the rows anew, which may replace this view.
    const std::weak_ptr<bool> alive = AliveToken();
    settings->DefaultSet();
    // If the view was destroyed during DefaultSet, it returns before touching any member.
    if (alive.expired()) return;
  }
  TPropertyView::OnChangItem();
}

bool TPropertyView_WhiteBoard::ConfirmSize(int Width, int Height) {
  // With no entity or page manager, no media can be counted, so the size is accepted.
  TScenePageManager* pages = Sys && Sys->FEntityObject ? Sys->FEntityObject->ScenePageManager()
                                                        : nullptr;
  if (!pages) return true;
  const int beyond = TProgrammeExtent::MediaBeyond(pages->ScenePageList(), Width, Height);
  // The user is asked only when at least one media lies beyond the new width and height, and the
  // question shows that count.
  if (beyond == 0) return true;
  return TMessageDlgForm::AskYesNo(
      QStringLiteral("提示"),
      QStringLiteral("背景的大小就是所有页面的画面大小。改为 %1×%2 后, 有 %3 个媒体会超出画面, "
                     "在设计面板和录制的视频中看不到。\n\n是否继续?")
          .arg(Width)
          .arg(Height)
          .arg(beyond));
}
