#include "views/property/views/uPropertyView_PICEx.h"

#include <QMetaObject>

#include "entity/designed/uIMediaObject.h"
#include "entity/designed/uMediaData.h"
#include "entity/media/picex/uImageExList.h"
#include "entity/media/picex/uMediaObject_PICEx.h"
#include "forms/uImageExListfrm.h"
#include "views/property/uPropertyViewRowSetting.h"
#include "views/property/uStandardPropertyRows.h"

using RS = TPropertyViewRowSetting;

namespace {

// The list the bag's first item refers to, or nullptr once the slideshow
// that owns it is gone. Call under the bag lock.
TImageExList* ListOfBag(TMediaData& Bag) {
  if (!dynamic_cast<TMediaObject_PICEx*>(Bag._IMediaObject)) return nullptr;
  return TPropertyView::ItemValue(Bag, 0).value<TImageExList*>();
}

int CountOf(TImageExList* List) {
  if (!List) return 0;
  auto guard = List->Lock();
  return List->Count();
}

}  // namespace

QString TPropertyView_PICEx::PictureCountText(int Count) {
  return QStringLiteral("图片数目(%1)").arg(Count);
}

void TPropertyView_PICEx::InitPropertyView() {
  TPropertyView::InitPropertyView();
  SetMediaKind(QStringLiteral("幻灯片"));
  RowImageExList = cxPropertyView->AddRow();
  RowAutoModel = cxPropertyView->AddRow();
  RowPauseTime = cxPropertyView->AddRow();
  RowEnableEffect = cxPropertyView->AddRow();
  Frame.AddPositionRows(cxPropertyView);
  Frame.AddBorderRows(cxPropertyView);
}

void TPropertyView_PICEx::ReadMediaData() {
  if (!MediaData || !cxPropertyView) return;
  cxPropertyView->BeginUpdate();
  {
    auto guard = MediaData->Lock();
    TMediaData& bag = *MediaData;
    // The count is all the row shows; the list is edited through the button.
    RS::SetButtonEdit(RowImageExList, ItemCaption(bag, 0), true, ButtonHandler(),
                      QStringLiteral("点击右侧按钮，选择图片文件"),
                      PictureCountText(CountOf(ListOfBag(bag))));
    TStandardPropertyRows::ReadYesNo(this, RowAutoModel, bag, 1, "请选择是否自动播放");
    RS::SetSpinEdit(RowPauseTime, ItemCaption(bag, 2), true, nullptr, MaxNumberValue, 0,
                    ValidateHandler(), QStringLiteral("请输入自动播放时的画面停顿时间数值"),
                    ItemValue(bag, 2));
    TStandardPropertyRows::ReadYesNo(this, RowEnableEffect, bag, 3, "请选择是否开启显示特效");
    Frame.ReadPosition(this, bag, 4);
    Frame.ReadBorder(this, bag, 8);
  }
  RangePropertyItems();
  Frame.RangePropertyItems();
  cxPropertyView->EndUpdate();
}

void TPropertyView_PICEx::WriteMediaData() {
  if (!MediaData || !cxPropertyView) return;
  auto guard = MediaData->Lock();
  TMediaData& bag = *MediaData;
  // Item 0 refers to the media's own list, which the editor changed in
  // place; the row only shows its count.
  RowImageExList->SetModified(false);
  TStandardPropertyRows::WriteYesNo(RowAutoModel, bag, 1);
  WriteRow(bag, 2, RowPauseTime, QString::number(RowPauseTime->Value().toLongLong()));
  TStandardPropertyRows::WriteYesNo(RowEnableEffect, bag, 3);
  Frame.WritePosition(bag, 4);
  Frame.WriteBorder(bag, 8);
}

bool TPropertyView_PICEx::IsAutoModel() const {
  return RowAutoModel && RowAutoModel->ValueString() == YesNoItems()[0];
}

void TPropertyView_PICEx::RangePropertyItems() {
  RowPauseTime->SetVisible(IsAutoModel());
}

void TPropertyView_PICEx::NotifyActPanel() {
  QObject* panel = MediaActPanel.data();
  if (!panel || panel->metaObject()->indexOfMethod("SetAutoMedia(bool)") < 0) return;
  QMetaObject::invokeMethod(panel, "SetAutoMedia", Qt::DirectConnection,
                            Q_ARG(bool, IsAutoModel()));
}

void TPropertyView_PICEx::SetAutoMedia(bool IsAutoMedia) {
  if (!RowAutoModel) return;
  // Posting runs the change handler (pause row, action panel) and then the
  // edit cycle.
  RowAutoModel->PostValue(IsAutoMedia ? YesNoItems()[0] : YesNoItems()[1]);
}

void TPropertyView_PICEx::OnEditValueChanged(TPropertyGridRow* Row) {
  if (Row == RowAutoModel) {
    RangePropertyItems();
    NotifyActPanel();
  } else if (Row == Frame.RowBorderStyle) {
    Frame.RangePropertyItems();
  }
}

void TPropertyView_PICEx::OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) {
  if (Row == RowImageExList) {
    EditImageExList();
  } else if (Row == Frame.RowTexturePic) {
    Frame.ChooseTexture(cxPropertyView);
  } else {
    TPropertyView::OnEditPropertiesButtonClick(Row, ButtonIndex);
  }
}

void TPropertyView_PICEx::EditImageExList() {
  // The editor changes the media's pictures as it goes: the whole edit is
  // one change.
  const TEditRecorder recorder = EditRecorder;
  if (recorder && MediaData)
    recorder(MediaData, [this] { editImageExList(); });
  else
    editImageExList();
}

void TPropertyView_PICEx::editImageExList() {
  // Keep the bag: it outlives the media, and tells when the media is gone.
  const std::shared_ptr<TMediaData> bag = MediaData;
  if (!bag || !cxPropertyView) return;
  TMediaObject_PICEx* media = nullptr;
  TImageExList* list = nullptr;
  {
    auto guard = bag->Lock();
    list = ListOfBag(*bag);
    media = dynamic_cast<TMediaObject_PICEx*>(bag->_IMediaObject);
  }
  if (!list || !media) return;

  TImageExListFrom form(cxPropertyView->window());
  form.ImageExList = list;
  form.CurrentIndex = media->CurrentPicIndex();
  form.AutoModel = IsAutoModel();
  form.AutoModel_PauseTime = static_cast<std::int32_t>(RowPauseTime->Value().toLongLong());
  form.EnableEffect = RowEnableEffect->ValueString() == YesNoItems()[0];
  form.LoadData();
  if (form.exec() != QDialog::Accepted) return;
  {
    auto guard = bag->Lock();
    // The slideshow went while the window was open.
    if (bag->_IMediaObject != static_cast<IMediaObject*>(media)) return;
  }

  if (form.CurrentIndex >= 0) media->SetCurrentPicIndex(form.CurrentIndex);
  RowImageExList->SetValue(PictureCountText(CountOf(list)));
  const bool wasAuto = IsAutoModel();
  auto setChanged = [](TPropertyGridRow* Row, const QVariant& Value) {
    Row->SetValue(Value);
    Row->SetModified(true);
  };
  setChanged(RowAutoModel, form.AutoModel ? YesNoItems()[0] : YesNoItems()[1]);
  setChanged(RowPauseTime, form.AutoModel_PauseTime);
  setChanged(RowEnableEffect, form.EnableEffect ? YesNoItems()[0] : YesNoItems()[1]);
  RangePropertyItems();
  if (wasAuto != form.AutoModel) NotifyActPanel();
  // The media takes the settings from the bag and shows its new pictures.
  OnChangItem();
}
