#include "views/property/views/uPropertyView_Video.h"

#include "entity/designed/uIMediaObject.h"
#include "entity/designed/uMediaData.h"
#include "entity/media/video/uDesignedMedia_Video.h"
#include "entity/media/video/uMediaObject_Video.h"
#include "entity/media/video/uVideoFilesList.h"
#include "forms/uVideoListfrm.h"
#include "views/property/uPropertyViewRowSetting.h"
#include "views/property/uStandardPropertyRows.h"

using RS = TPropertyViewRowSetting;

namespace {

// The list the bag's first item refers to, or nullptr once the video that
// owns it is gone. Call under the bag lock.
TVideoFilesList* ListOfBag(TMediaData& Bag) {
  if (!dynamic_cast<TMediaObject_Video*>(Bag._IMediaObject)) return nullptr;
  return TPropertyView::ItemValue(Bag, 0).value<TVideoFilesList*>();
}

int CountOf(TVideoFilesList* List) {
  if (!List) return 0;
  auto guard = List->Lock();
  return List->Count();
}

}  // namespace

QString TPropertyView_Video::VideoCountText(int Count) {
  return QStringLiteral("视频数目(%1)").arg(Count);
}

void TPropertyView_Video::InitPropertyView() {
  TPropertyView::InitPropertyView();
  SetMediaKind(QStringLiteral("影片"));
  RowVideoFilesList = cxPropertyView->AddRow();
  RowAutoPlay = cxPropertyView->AddRow();
  RowRepeat = cxPropertyView->AddRow();
  Frame.AddPositionRows(cxPropertyView);
  Frame.AddBorderRows(cxPropertyView);
}

void TPropertyView_Video::ReadMediaData() {
  if (!MediaData || !cxPropertyView) return;
  cxPropertyView->BeginUpdate();
  {
    auto guard = MediaData->Lock();
    TMediaData& bag = *MediaData;
    RS::SetButtonEdit(RowVideoFilesList, ItemCaption(bag, 0), true, ButtonHandler(),
                      QStringLiteral("点击右侧按钮，选择视频文件"),
                      VideoCountText(CountOf(ListOfBag(bag))));
    TStandardPropertyRows::ReadYesNo(this, RowAutoPlay, bag, 1, "请选择是否自动播放视频");
    TStandardPropertyRows::ReadYesNo(this, RowRepeat, bag, 2, "请选择是否循环播放视频");
    Frame.ReadPosition(this, bag, 3);
    Frame.ReadBorder(this, bag, 7);
  }
  Frame.RangePropertyItems();
  cxPropertyView->EndUpdate();
}

void TPropertyView_Video::WriteMediaData() {
  if (!MediaData || !cxPropertyView) return;
  auto guard = MediaData->Lock();
  TMediaData& bag = *MediaData;
  // Item 0 refers to the media's own list, which the editor changed in
  // place; the row only shows its count.
  RowVideoFilesList->SetModified(false);
  TStandardPropertyRows::WriteYesNo(RowAutoPlay, bag, 1);
  TStandardPropertyRows::WriteYesNo(RowRepeat, bag, 2);
  Frame.WritePosition(bag, 3);
  Frame.WriteBorder(bag, 7);
}

void TPropertyView_Video::OnEditValueChanged(TPropertyGridRow* Row) {
  if (Row == Frame.RowBorderStyle) Frame.RangePropertyItems();
}

void TPropertyView_Video::OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) {
  if (Row == RowVideoFilesList) {
    EditVideoFilesList();
  } else if (Row == Frame.RowTexturePic) {
    Frame.ChooseTexture(cxPropertyView);
  } else {
    TPropertyView::OnEditPropertiesButtonClick(Row, ButtonIndex);
  }
}

void TPropertyView_Video::EditVideoFilesList() {
  // The editor changes the media's list in place: the whole edit is one
  // change.
  const TEditRecorder recorder = EditRecorder;
  if (recorder && MediaData)
    recorder(MediaData, [this] { editVideoFilesList(); });
  else
    editVideoFilesList();
}

void TPropertyView_Video::editVideoFilesList() {
  // Keep the bag: it outlives the media, and tells when the media is gone.
  const std::shared_ptr<TMediaData> bag = MediaData;
  if (!bag || !cxPropertyView) return;
  TMediaObject_Video* media = nullptr;
  TVideoFilesList* list = nullptr;
  {
    auto guard = bag->Lock();
    list = ListOfBag(*bag);
    media = dynamic_cast<TMediaObject_Video*>(bag->_IMediaObject);
  }
  if (!list || !media) return;
  auto* designed = dynamic_cast<TDesignedMedia_Video*>(media->DesignedMedia.get());

  TVideoListForm form(cxPropertyView->window());
  form.VideoFilesList = list;
  if (designed) form.SoundLevel = designed->SoundLevel();
  form.LoadData();
  if (form.exec() != QDialog::Accepted) return;
  {
    auto guard = bag->Lock();
    // The video went while the window was open.
    if (bag->_IMediaObject != static_cast<IMediaObject*>(media)) return;
  }
  if (auto* now = dynamic_cast<TDesignedMedia_Video*>(media->DesignedMedia.get()))
    now->SetSoundLevel(form.SoundLevel);
  RowVideoFilesList->SetValue(VideoCountText(CountOf(list)));
  RowVideoFilesList->SetModified(true);
  // The media takes the new list (and plays its current entry when it plays).
  OnChangItem();
}
