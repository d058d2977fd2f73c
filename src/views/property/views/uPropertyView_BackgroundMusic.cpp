/*
 * Shows three rows for background music, from bag items 0, 1 and 2: the size of the music list,
 * and yes/no rows for automatic and repeated play. The list is never written through its row. Its
 * button opens a form that edits the list object in place, then refreshes the count and applies
 * the change. When an EditRecorder is set, that edit runs inside it so the design panel can record
 * it. The bag lock is taken for reading and writing and released while the form is open.
 */
#include "views/property/views/uPropertyView_BackgroundMusic.h"

#include "entity/designed/uIMediaObject.h"
#include "entity/designed/uMediaData.h"
#include "entity/media/backgroundmusic/uDesignedMedia_BackgroundMusic.h"
#include "entity/media/backgroundmusic/uMediaObject_BackgroundMusic.h"
#include "entity/media/backgroundmusic/uTSSound.h"
#include "forms/uBackgroundMusicfrm.h"
#include "views/property/uPropertyViewRowSetting.h"
#include "views/property/uStandardPropertyRows.h"

using RS = TPropertyViewRowSetting;

namespace {

// The list the bag's first item refers to, or nullptr once its music is
// gone. Call under the bag lock.
TBackgroundMusicList* ListOfBag(TMediaData& Bag) {
  // Null unless the bag's media object is a background-music object. Otherwise item 0 is read as a
  // list pointer, which is null if the item holds none.
  if (!dynamic_cast<TMediaObject_BackgroundMusic*>(Bag._IMediaObject)) return nullptr;
  return TPropertyView::ItemValue(Bag, 0).value<TBackgroundMusicList*>();
}

int CountOf(TBackgroundMusicList* List) {
  if (!List) return 0;
  // The count is read under the list's own lock, which is separate from the bag lock.
  auto guard = List->Lock();
  return List->Count();
}

}  // namespace

void TPropertyView_BackgroundMusic::InitPropertyView() {
  // The base call comes first because it clears the rows. The three rows are then added in display
  // order and kept as fields.
  TPropertyView::InitPropertyView();
  SetMediaKind(QStringLiteral("背景音乐"));
  RowMusicList = cxPropertyView->AddRow();
  RowAutoPlay = cxPropertyView->AddRow();
  RowRepeat = cxPropertyView->AddRow();
}

void TPropertyView_BackgroundMusic::ReadMediaData() {
  if (!MediaData || !cxPropertyView) return;
  // The inner scope releases the bag lock before EndUpdate.
  cxPropertyView->BeginUpdate();
  {
    auto guard = MediaData->Lock();
    TMediaData& bag = *MediaData;
    // A read-only row showing the list's size: three files give "音乐文件数目(3)", and a missing list
    // gives 0.
    RS::SetButtonEdit(RowMusicList, ItemCaption(bag, 0), true, ButtonHandler(),
                      QStringLiteral("点击右侧按钮，选择声音文件"),
                      QStringLiteral("音乐文件数目(%1)").arg(CountOf(ListOfBag(bag))));
    TStandardPropertyRows::ReadYesNo(this, RowAutoPlay, bag, 1, "请选择是否自动播放背景音乐");
    TStandardPropertyRows::ReadYesNo(this, RowRepeat, bag, 2, "请选择是否循环播放背景音乐");
  }
  cxPropertyView->EndUpdate();
}

void TPropertyView_BackgroundMusic::WriteMediaData() {
  if (!MediaData || !cxPropertyView) return;
  auto guard = MediaData->Lock();
  TMediaData& bag = *MediaData;
  // The list is edited in place; the row only shows its count.
  RowMusicList->SetModified(false);
  TStandardPropertyRows::WriteYesNo(RowAutoPlay, bag, 1);
  TStandardPropertyRows::WriteYesNo(RowRepeat, bag, 2);
}

void TPropertyView_BackgroundMusic::OnEditPropertiesButtonClick(TPropertyGridRow* Row,
                                                                int ButtonIndex) {
  if (Row != RowMusicList) {
    TPropertyView::OnEditPropertiesButtonClick(Row, ButtonIndex);
    return;
  }
  // Other rows go to the base handler. With no recorder or no bag, the edit runs directly and is
  // not recorded.
  const TEditRecorder recorder = EditRecorder;
  if (recorder && MediaData)
    recorder(MediaData, [this] { EditMusicList(); });
  else
    EditMusicList();
}

void TPropertyView_BackgroundMusic::EditMusicList() {
  // A local shared_ptr keeps the bag alive even if MediaData is replaced while the modal form
  // runs. List and music are captured under the lock and used after it is released.
  const std::shared_ptr<TMediaData> bag = MediaData;
  if (!bag || !cxPropertyView) return;
  TMediaObject_BackgroundMusic* music = nullptr;
  TBackgroundMusicList* list = nullptr;
  {
    auto guard = bag->Lock();
    list = ListOfBag(*bag);
    music = dynamic_cast<TMediaObject_BackgroundMusic*>(bag->_IMediaObject);
  }
  if (!list || !music) return;
  auto* designed = dynamic_cast<TDesignedMedia_BackgroundMusic*>(music->DesignedMedia.get());
  TBackgroundMusicForm form(cxPropertyView->window());
  form.BackgroundMusicList = list;
  // The form is given the list itself, so its edits land in the media's list. The sound level
  // comes from the designed media when that is background music, otherwise TSoundLevel::Default.
  form.SetParameter(designed ? designed->TSSound()->SoundLevel : TSoundLevel::Default);
  form.LoadData();
  // Any result other than Accepted returns without updating the row or calling OnChangItem.
  if (form.exec() != QDialog::Accepted) return;
  {
    auto guard = bag->Lock();
    // The music went while the window was open.
    if (bag->_IMediaObject != static_cast<IMediaObject*>(music)) return;
  }
  // The count is read again under the list's lock, so the row shows the new size at once.
  RowMusicList->SetValue(QStringLiteral("声音数目(%1)").arg(CountOf(list)));
  // The music takes its new list.
  OnChangItem();
}
