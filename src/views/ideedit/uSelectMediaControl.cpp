/*
 * Turns the editor's media commands into a current media. A media button creates a media, asks the
 * user what it shows, moves it off spots already taken, builds its designed face, binds it to the
 * layout library as the only selected control, makes it current in the panels and saves it in the
 * shown view. Library-reported selections, the whiteboard and the background music become current
 * through a shorter path. Every outside action goes through FContext, whose pointers and callbacks
 * may each be null and are checked before use.
 */
#include "views/ideedit/uSelectMediaControl.h"

#include "business/guiop/uNewMediaPlacement.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/designed/uFramedMediaObject.h"
#include "entity/designed/uMediaObject.h"
#include "entity/media/camera/uMediaObject_Camera.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"
#include "entity/programme/pagemedia/uPageMedia_Sound.h"
#include "entity/programme/uDesignedObjectManager.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageManager.h"
#include "layoutbinding/uILayOutConDLL.h"

TDesignedObject* TSelectMediaControl::Execute(const QString& MediaObjectClassName,
                                              std::int32_t MediaTag) {
  TDesignedObjectManager* designed = FContext.DesignedObject;
  if (!designed) return nullptr;
  // A null item ends the command at once; no item exists to remove.
  TDesignedObject* item = designed->AddMedia(MediaObjectClassName);
  if (!item) return nullptr;
  TMediaObject* media = item->MediaObject.get();
  // Content is asked before placement and before the designed face exists, so a cancelled dialog
  // only removes a bare item.
  if (!media || !AskMediaContent(*media)) {
    designed->DeleteDesignedObject(item);
    return nullptr;
  }
  // Runs before CreateDesignedMedia, so Left and Top are final before the designed media exists.
  PlaceApart(*media);
  designed->CreateDesignedMedia(item, MediaTag, true, true);
  // A kind without a designed face could be neither seen nor selected.
  if (item->IfFailCreate || !media->DesignedMedia) {
    // The item is freed here; handing it back would give the caller a
    // dangling pointer.
    designed->DeleteDesignedObject(item);
    return nullptr;
  }
  // Binding comes before the panels are fed, so the library already holds the control as its only
  // selection when they refresh.
  BindAsOnlySelected(media);
  designed->SetCurrentMediaObject(media);
  // The manager writes the item's data bag, and ReadMediaData passes it to the property panel;
  // without that callback the bag is simply dropped.
  std::shared_ptr<TMediaData> data = designed->WriteMediaData(item);
  if (FContext.ReadMediaData) FContext.ReadMediaData(data);
  if (FContext.UpdateMediaActPanel) FContext.UpdateMediaActPanel(media);
  // Runs last, after the media is fully set up, so the saved view contains it.
  PutIntoCurrentView(media);
  // This pointer is returned only on the full path; each earlier exit either never had an item or
  // removed it.
  return item;
}

// Only cameras and pictures ask; every other kind is accepted unchanged. A missing callback counts
// as a cancel: no ChooseCamera gives -1 and no OpenPicture gives an empty path, and Execute then
// removes the item.
bool TSelectMediaControl::AskMediaContent(TMediaObject& media) {
  if (auto* camera = dynamic_cast<TMediaObject_Camera*>(&media)) {
    const int index = FContext.ChooseCamera ? FContext.ChooseCamera() : -1;
    // Any negative index cancels, including the -1 used when there is no chooser.
    if (index < 0) return false;
    camera->CameraDeviceIndex = index;
    return true;
  }
  auto* picture = dynamic_cast<TMediaObject_PIC*>(&media);
  if (!picture) return true;
  const QString path = FContext.OpenPicture ? FContext.OpenPicture() : QString();
  if (path.isEmpty()) return false;
  picture->PICPath = path;
  return true;
}

// Only framed media that belong to a page move. The Left/Top of every other framed media on the
// page become taken spots. Place gets the media's current rectangle, those spots and the
// whiteboard size, and its answer becomes the new Left/Top.
void TSelectMediaControl::PlaceApart(TMediaObject& media) {
  auto* framed = dynamic_cast<TFramedMediaObject*>(&media);
  TScenePage* page = media.ScenePage;
  if (!framed || !page) return;
  std::vector<QPoint> taken;
  for (int i = 0; i < page->FDesignedObjectList->Count(); ++i) {
    auto* other =
        dynamic_cast<TFramedMediaObject*>(page->FDesignedObjectList->Item(i).MediaObject.get());
    // The media itself is left out so its own spot never counts as taken.
    if (other && other != framed) taken.push_back({other->Left, other->Top});
  }
  // Stays an invalid QSize when the page has no whiteboard of that class; Place receives it as it
  // is.
  QSize pageSize;
  if (auto* board = dynamic_cast<TMediaObject_WhiteBoard*>(page->MediaObject_WhiteBoard.get()))
    pageSize = QSize(board->Width, board->Height);
  const QPoint at = TNewMediaPlacement::Place(
      QRect(framed->Left, framed->Top, framed->Width, framed->Height), taken, pageSize);
  framed->Left = at.x();
  framed->Top = at.y();
}

void TSelectMediaControl::PutIntoCurrentView(TMediaObject* media) {
  // The view being shown records the new media at once, so that showing
  // another view and coming back keeps it.
  TScenePage* page = media ? media->ScenePage : nullptr;
  // Without a page or a current view nothing is saved.
  TPageViewItem* view = page ? page->PageView->CurrentView : nullptr;
  if (view) view->SaveView();
}

void TSelectMediaControl::BindAsOnlySelected(TMediaObject* media) {
  ILayOutConDLL* dll = FContext.LayOutConDLL;
  TDesignedMedia* designedMedia = media ? media->DesignedMedia.get() : nullptr;
  QWidget* con = designedMedia ? designedMedia->BindCon() : nullptr;
  if (!dll || !con) return;
  // AddDragCon runs only for a control not laid out yet, so an already bound control is not added
  // a second time.
  if (!designedMedia->LaidOutCon) dll->AddDragCon(con, designedMedia);
  // Clearing first makes the new control the only active one, instead of adding it to the previous
  // selection.
  dll->ClearActiveCon();
  dll->AddActiveCon(con);
}

// With several active media, the multi-selection becomes current and its merged data is shown; no
// action-panel callback runs for it. One media takes the single path. IsSame combined with an
// unchanged current media returns before anything is rewritten.
void TSelectMediaControl::SelectMediaOnDesignPanel(
    const tessel::TDesignedMediaList& ActiveDesignedMediaList, bool IsSame) {
  TDesignedObjectManager* designed = FContext.DesignedObject;
  if (!designed || ActiveDesignedMediaList.empty()) return;
  if (ActiveDesignedMediaList.size() > 1) {
    designed->SetCurrentMultiDesignedMediaList(ActiveDesignedMediaList);
    designed->InitMultiMediaData();
    std::shared_ptr<TMediaData> data = designed->WriteMultiMediaData();
    if (FContext.ReadMediaData) FContext.ReadMediaData(data);
    return;
  }
  auto* designedMedia = static_cast<TDesignedMedia*>(ActiveDesignedMediaList.front());
  TMediaObject* media = designedMedia ? designedMedia->MediaObject : nullptr;
  if (!media) return;
  // The same media reported again: the panels already show it.
  if (IsSame && designed->GetCurrentMediaObject() == media) return;
  designed->SetCurrentMediaObject(media);
  // Refreshes media->MediaData before it is passed on.
  media->WriteMediaData();
  if (FContext.ReadMediaData) FContext.ReadMediaData(media->MediaData);
  if (FContext.SelectMediaActPanel) FContext.SelectMediaActPanel(media);
}

void TSelectMediaControl::SelectWhiteBoard() {
  if (FContext.DesignedObject)
    SelectPageMedia(FContext.DesignedObject->GetMediaObject_WhiteBoard());
}

// Falls back to the page's own music when no show plays, when there is no main music, or when the
// main music yields null.
void TSelectMediaControl::SelectBackgroundMusic() {
  TMediaObject* music = nullptr;
  TScenePageManager* pages = FContext.ScenePages;
  // While a show plays, the project's main music is the one to work on.
  if (pages && pages->MainBackgroundMusic && FContext.IsShowPlaying && FContext.IsShowPlaying())
    music = pages->MainBackgroundMusic->MediaObject_BackgroundMusic();
  if (!music && FContext.DesignedObject)
    music = FContext.DesignedObject->GetMediaObject_BackgroundMusic();
  SelectPageMedia(music);
}

void TSelectMediaControl::SelectPageMedia(TMediaObject* media) {
  TDesignedObjectManager* designed = FContext.DesignedObject;
  // Without a manager or a media nothing changes, so the panels keep their last content.
  if (!designed || !media) return;
  designed->SetCurrentMediaObject(media);
  media->WriteMediaData();
  if (FContext.ReadMediaData) FContext.ReadMediaData(media->MediaData);
  if (FContext.SelectMediaActPanel) FContext.SelectMediaActPanel(media);
}
