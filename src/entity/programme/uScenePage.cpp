/*
 * Builds one scene page and moves it on and off the design panel. The constructor makes the page's
 * panel first, then the designed-object list, a whiteboard sized to the design panel, the page
 * media and the views. The destructor frees them in that order, with the panel last. Playback
 * calls fan out to the designed objects, the whiteboard and the page media, and every walk over
 * the designed objects holds that list's lock. Serialize indices let view items name media by
 * position, and ClearDeSerializeErroObject must resolve those names before any failed object is
 * dropped. Whatever needs the programme goes through Manager, and each such path gives a default
 * when Manager is nullptr.
 */
#include "entity/programme/uScenePage.h"

#include "common/components/persist/uObjectReader.h"
#include "common/components/persist/uObjectWriter.h"
#include "common/components/persist/uPropertyList.h"
#include "common/params/uPublicParameter.h"
#include "common/params/uSystemParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/designed/uMediaLayer.h"
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"
#include "entity/programme/uIPageDesignLink.h"
#include "entity/programme/uScenePageManager.h"

// With no Manager there is no factory and no design link, so the page gets no panel and no
// whiteboard, and its page media get no cursor list.
TScenePage::TScenePage(TScenePageManager* aManager) : Manager(aManager) {
  createPageContainer();
  FDesignedObjectList = std::make_unique<TDesignedObjectList>(Factory(), this);
  if (const TMediaObjectFactory* factory = Factory())
    MediaObject_WhiteBoard = factory->Create(csWhiteBoardClassName, this, nullptr);
  if (MediaObject_WhiteBoard) {
    // A new page is as large as the design panel; a page being read takes
    // its stored size over this.
    if (auto* board = dynamic_cast<TMediaObject_WhiteBoard*>(MediaObject_WhiteBoard.get())) {
      // Without program settings (tests, tools) the board keeps the size the factory gave it.
      if (const TSystemParameter* settings = Settings()) {
        board->Width = settings->DesignPanelWidth;
        board->Height = settings->DesignPanelHeight;
      }
    }
    // The size is set before the designed media is made from the board.
    MediaObject_WhiteBoard->CreateDesignedMedia(0, false, false, true);
  }
  PageMedia =
      std::make_unique<TPageMedia>(this, Manager ? Manager->PageMedia_CursorList.get() : nullptr);
  PageView = std::make_unique<TPageView>(this);
}

// The panel goes last, because the objects freed before it may have put controls on its container.
TScenePage::~TScenePage() {
  FDesignedObjectList.reset();
  MediaObject_WhiteBoard.reset();
  PageMedia.reset();
  PageView.reset();
  FFace.reset();
}

const TSystemParameter* TScenePage::Settings() {
  // Any missing link of the chain gives nullptr.
  if (!Sys || !Sys->FPublicObject || !Sys->FPublicObject->FPubParameter) return nullptr;
  return Sys->FPublicObject->FPubParameter->SystemParameter.get();
}

IPageDesignLink* TScenePage::designLink() const {
  return Manager ? Manager->DesignLink() : nullptr;
}

// Returns without a panel when there is no design link or the link makes no face, and Face() then
// stays nullptr.
void TScenePage::createPageContainer() {
  IPageDesignLink* link = designLink();
  if (!link) return;
  FFace = link->CreatePageFace();
  // Manager cannot be nullptr here, since designLink returns nullptr without one.
  if (!FFace) return;
  // A programme being read shows its pages only once it is complete.
  if (Manager->IsLoadingProject && Manager->IsLoadingProject()) return;
  // While a programme is read, the panel stays unattached and hidden; LoadPage hands it to the
  // library later.
  link->SetContainer(FFace->Container());
  FFace->SetVisible(true);
}

const TMediaFaceRegistry* TScenePage::MediaFaces() const {
  return Manager ? &Manager->MediaFaces : nullptr;
}

const TMediaObjectFactory* TScenePage::Factory() const {
  return Manager ? &Manager->MediaObjectFactory : nullptr;
}

// A linear search of the page list; the result is -1 also when the page has no Manager.
int TScenePage::Index() const {
  return Manager ? Manager->ScenePageList().IndexOf(this) : -1;
}

void TScenePage::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  List.String("PageName", &TScenePage::PageName);
  List.Collection("DesignedObjectList", &TScenePage::FDesignedObjectList);
  List.Object("PageMedia", &TScenePage::PageMedia);
  List.Object("PageView", &TScenePage::PageView);
  List.String("Note", &TScenePage::Note);
  // The whiteboard is stored as one custom value and is written and read as a whole component.
  TCustomValue whiteBoard;
  whiteBoard.Name = "SerializeData";
  whiteBoard.Write = [](TPersistentObject& O, TObjectWriter& W) {
    W.WriteComponent(*static_cast<TScenePage&>(O).MediaObject_WhiteBoard);
  };
  whiteBoard.Read = [](TPersistentObject& O, TObjectReader& R) {
    auto& page = static_cast<TScenePage&>(O);
    if (page.MediaObject_WhiteBoard) {
      R.ReadComponent(*page.MediaObject_WhiteBoard);
    } else {
      // With no whiteboard to read into, a warning is added at the current stream position and the
      // component is skipped, so the rest of the page still reads.
      R.AddWarning(R.Stream().Position(), csWhiteBoardClassName,
                   "no whiteboard class registered; whiteboard skipped");
      R.SkipComponent();
    }
  };
  // Without a whiteboard there is no component to write, and a name
  // without one would make the file unreadable.
  whiteBoard.IsStored = [](const TPersistentObject& O) {
    return static_cast<const TScenePage&>(O).MediaObject_WhiteBoard != nullptr;
  };
  List.AddCustomValue(std::move(whiteBoard));
}

bool TScenePage::IsShowPlaying() const {
  IShowControlLink* show = Manager ? Manager->ShowControl() : nullptr;
  // Playing only when the manager has a show control and its state is Playing; no control gives
  // false.
  return show && show->PlayState() == TPlayState::Playing;
}

bool TScenePage::CanPlayPageMedia() const {
  // Example: with the show playing and a view of another page locked, this page's media may not
  // play. With no lock, or with the lock on a view of this page, they may.
  if (!IsShowPlaying()) return false;
  return !Manager->IsLockedPlayingView() || Manager->IsLockedPlayingPage(this);
}

TACSSoundSpectrum* TScenePage::SoundSpectrum() const {
  return Manager ? Manager->SoundSpectrum : nullptr;
}

bool TScenePage::isViewLocked() const {
  return Manager && Manager->IsLockedPlayingView();
}

// The whiteboard is skipped when it or its designed media is missing.
void TScenePage::Play() {
  FDesignedObjectList->Play();
  if (MediaObject_WhiteBoard && MediaObject_WhiteBoard->DesignedMedia)
    MediaObject_WhiteBoard->DesignedMedia->Play();
  PageMedia->Play();
}

void TScenePage::Pause() {
  FDesignedObjectList->Pause();
  if (MediaObject_WhiteBoard && MediaObject_WhiteBoard->DesignedMedia)
    MediaObject_WhiteBoard->DesignedMedia->Pause();
  PageMedia->Pause();
}

void TScenePage::Stop() {
  FDesignedObjectList->Stop();
  if (MediaObject_WhiteBoard && MediaObject_WhiteBoard->DesignedMedia)
    MediaObject_WhiteBoard->DesignedMedia->Stop();
  PageMedia->Stop();
}

void TScenePage::Reset() {
  FDesignedObjectList->Reset();
  if (MediaObject_WhiteBoard && MediaObject_WhiteBoard->DesignedMedia)
    MediaObject_WhiteBoard->DesignedMedia->Reset();
  PageMedia->Reset();
}

void TScenePage::SavePage() {
  // Without a design link there are no library handles to clear, and only the hiding follows.
  if (IPageDesignLink* link = designLink()) {
    link->ClearActiveCon();
    link->ClearLaidOutCon();
    link->InitActPanel();
    // The handles are the library's and gone now; one kept could name
    // another page's control once the library reuses the memory.
    auto guard = FDesignedObjectList->Lock();
    for (int i = 0; i < FDesignedObjectList->Count(); ++i) {
      TMediaObject* media = FDesignedObjectList->Item(i).MediaObject.get();
      if (TDesignedMedia* designed = media ? media->DesignedMedia.get() : nullptr)
        designed->LaidOutCon = nullptr;
    }
  }
  HidePage();
}

void TScenePage::LoadPage() {
  IPageDesignLink* link = designLink();
  // The container is handed to the library before ShowPage hides the media and shows the panel.
  if (link && FFace) link->SetContainer(FFace->Container());
  ShowPage();
  if (!link) return;
  auto guard = FDesignedObjectList->Lock();
  for (int i = 0; i < FDesignedObjectList->Count(); ++i) {
    TMediaObject* media = FDesignedObjectList->Item(i).MediaObject.get();
    TDesignedMedia* designed = media ? media->DesignedMedia.get() : nullptr;
    // Only media with a bound control are registered with the library as draggable.
    if (QWidget* con = designed ? designed->BindCon() : nullptr) link->AddDragCon(con, designed);
  }
}

void TScenePage::HidePage() {
  if (FFace) FFace->SetVisible(false);
  // Read before the list lock is taken. With a view locked for playing, the media keep playing
  // while hidden.
  const bool locked = isViewLocked();
  auto guard = FDesignedObjectList->Lock();
  for (int i = 0; i < FDesignedObjectList->Count(); ++i) {
    TMediaObject* media = FDesignedObjectList->Item(i).MediaObject.get();
    TDesignedMedia* designed = media ? media->DesignedMedia.get() : nullptr;
    // Media with no bound control are left as they are.
    if (!designed || !designed->BindCon()) continue;
    if (!locked) designed->Pause();
    designed->SetVisible(false);
  }
}

void TScenePage::ShowPage() {
  // Every control is hidden, so that only the next ShowView reveals media.
  HideAllControls();
  // No arrangement is applied any more: the next ShowView must place the
  // media even when it names the view that was shown before.
  if (Manager && Manager->CurrentShowingView && Manager->CurrentShowingView->ScenePage == this)
    Manager->CurrentShowingView = nullptr;
  if (FFace) FFace->SetVisible(true);
}

void TScenePage::HideAllControls() {
  auto guard = FDesignedObjectList->Lock();
  for (int i = 0; i < FDesignedObjectList->Count(); ++i) {
    TMediaObject* media = FDesignedObjectList->Item(i).MediaObject.get();
    TDesignedMedia* designed = media ? media->DesignedMedia.get() : nullptr;
    // Media without a face are skipped; for the others both the control and the media are hidden.
    if (!designed || !designed->Face()) continue;
    designed->SetControlVisible(false);
    designed->SetVisible(false);
  }
}

void TScenePage::DeletePageViewMedia(const TMediaObject* aMediaObject) {
  PageView->DeleteMediaObject(aMediaObject);
}

std::int32_t TScenePage::MediaSerializeIndex(const TMediaObject* aMediaObject) const {
  // Example: the whiteboard gives -1 and the third designed object's media gives 2. Both nullptr
  // and media of another page give -2.
  if (!aMediaObject) return csNoMediaIndex;
  if (aMediaObject == MediaObject_WhiteBoard.get()) return csWhiteBoardIndex;
  auto guard = FDesignedObjectList->Lock();
  for (int i = 0; i < FDesignedObjectList->Count(); ++i)
    if (FDesignedObjectList->Item(i).MediaObject.get() == aMediaObject) return i;
  return csNoMediaIndex;
}

TMediaObject* TScenePage::MediaBySerializeIndex(std::int32_t Index) {
  // -1 gives the whiteboard, which is nullptr when the page has none; other indices are looked up
  // in the designed-object list.
  if (Index == csWhiteBoardIndex) return MediaObject_WhiteBoard.get();
  TDesignedObject* item = FDesignedObjectList->Find(Index);
  return item ? item->MediaObject.get() : nullptr;
}

bool TScenePage::IsSerializeIndex(std::int32_t Index) const {
  auto guard = FDesignedObjectList->Lock();
  // Only a range check: with 3 designed objects, -2, -1, 0, 1 and 2 pass, while 3 and -3 fail.
  return Index == csWhiteBoardIndex || Index == csNoMediaIndex ||
         (Index >= 0 && Index < FDesignedObjectList->Count());
}

QStringList TScenePage::ClearDeSerializeErroObject() {
  // Resolve first: the stored indices count the items as they were read.
  {
    // Example: were item 1 dropped first, a view item stored as 2 would name the object that had
    // moved to 1.
    auto viewGuard = PageView->Lock();
    for (int v = 0; v < PageView->FPageViewList.Count(); ++v)
      PageView->FPageViewList.Item(v).PageViewMediaList.ResolveMediaObjects();
  }
  auto guard = FDesignedObjectList->Lock();
  for (int i = 0; i < FDesignedObjectList->Count(); ++i) {
    TDesignedObject& item = FDesignedObjectList->Item(i);
    // Only failed items that still hold media can appear in views, and their view items go before
    // the list drops them.
    if (item.IfFailCreate && item.MediaObject) DeletePageViewMedia(item.MediaObject.get());
  }
  // The list drops the failed objects and returns the unknown class names.
  return FDesignedObjectList->ClearDeSerializeErroObject();
}

std::vector<ISampledMedia*> TScenePage::GetDrawMediaList() {
  std::vector<ISampledMedia*> drawList;
  // Designed media that are missing or give no sampled face are left out of the list.
  for (TMediaObject* media : FDesignedObjectList->GetDrawMediaList()) {
    TDesignedMedia* designed = media ? media->DesignedMedia.get() : nullptr;
    // A media that draws nothing into frames has no sampled face.
    if (ISampledMedia* sampled = designed ? designed->AsSampledMedia() : nullptr)
      drawList.push_back(sampled);
  }
  return drawList;
}

QRect TScenePage::GetVideoDCRect() {
  return FDesignedObjectList->MediaLayer->DrawMedias.GetVideoDCRect();
}

bool TScenePage::IsShowingView(const ISampledView* aView) {
  // Compares pointers only; with no view shown or no Manager the answer is false.
  return aView && Manager && Manager->CurrentShowingView &&
         static_cast<const ISampledView*>(Manager->CurrentShowingView) == aView;
}

int TScenePage::GetConZOrder(const QWidget* Con) const {
  // A z-order hook on the manager wins. Otherwise the panel's stacking index is used, or -1
  // without a panel or control.
  if (Manager && Manager->ZOrderOf) return Manager->ZOrderOf(Con);
  return FFace && Con ? FFace->StackingIndexOf(Con) : -1;
}
