/*
 * Runs the programme's pages. It owns the page list, the media factory, the cursor list and the
 * inner media. It also tracks the current designed page, the shown view, the view locked for
 * playing and the main background music as raw pointers into pages. forgetPage and ForgetViews
 * clear those pointers, and every path here that removes or replaces pages calls one of them
 * first. Most page and view edits hold a TSampleLockGuard on the show control, and many also hold
 * a TVideoPauseGuard. When a page browse tree is attached, much of the showing and selecting is
 * handed to it; without one, the manager selects pages and shows views itself.
 */
#include "entity/programme/uScenePageManager.h"

#include <algorithm>

#include "common/components/persist/uObjectReader.h"
#include "common/components/persist/uObjectSnapshot.h"
#include "common/components/persist/uObjectWriter.h"
#include "common/components/persist/uPropertyList.h"
#include "common/components/threads/uStopObjectsManager.h"
#include "entity/programme/uIPageDesignLink.h"

namespace {

// Case-insensitive and character by character, so "Page10" sorts before "Page2".
bool lessByName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) < 0;
}

}  // namespace

TScenePageManager::TScenePageManager(const TMediaObjectRegistry* Registry,
                                     const QString& CursorFolder)
    : MediaObjectFactory(Registry),
      PageMedia_CursorList(std::make_unique<TPageMedia_CursorList>(CursorFolder)),
      InnerMedia(std::make_shared<TInnerMedia>()),
      _IInnerMedia(InnerMedia),
      FScenePageList(std::make_unique<TScenePageList>(this)) {}

// Every page pointer is cleared before the pages are freed.
TScenePageManager::~TScenePageManager() {
  // A stop still running would call back into a freed manager.
  if (auto stop = StopObjectsManager.lock()) stop->Cancel();
  forgetPage(nullptr);
  FScenePageList.reset();
}

void TScenePageManager::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  // The pages are declared before the custom value, so readManagerData can check the stored index
  // against them.
  List.Collection("ScenePageList", &TScenePageManager::FScenePageList);
  List.Custom<TScenePageManager>(
      "ScenePageManagerData",
      [](TScenePageManager& M, TObjectWriter& W) {
        // Uses the same test as the reader: when CustomValuesCarryData is set and returns false,
        // nothing is written and readManagerData reads nothing. -1 stands for no main music.
        if (!M.CustomValuesCarryData || M.CustomValuesCarryData())
          W.Stream().WriteInteger(M.MainMusicPageIndex());
      },
      [](TScenePageManager& M, TObjectReader& R) { M.readManagerData(R); });
}

void TScenePageManager::readManagerData(TObjectReader& Reader) {
  // The programme was just read anew: a main music of the one before is
  // gone with its page.
  MainBackgroundMusic = nullptr;
  IsRunningMainBackgroundMusic = false;
  std::optional<std::int32_t> mainMusic;
  if (!CustomValuesCarryData || CustomValuesCarryData()) {
    const std::int64_t at = Reader.Stream().Position();
    // The position is kept so that a failure names where the value began. Example: with 3 pages, 2
    // ties the music to the third page's sound, while 5 fails the read.
    mainMusic = Reader.Stream().ReadInteger();
    // The pages come before this value; an index past them is a file that
    // lost pages or a damaged number.
    if (*mainMusic != -1 && !FScenePageList->Find(*mainMusic))
      Reader.Stream().Fail(at, "main music on page " + std::to_string(*mainMusic) + " of " +
                                   std::to_string(FScenePageList->Count()) + " pages");
  }
  // DeSerialize chooses and loads a page before the main music is attached.
  DeSerialize();
  if (mainMusic) {
    // -1 finds no page, so the programme then has no main music.
    if (TScenePage* page = FScenePageList->Find(*mainMusic)) {
      MainBackgroundMusic = &page->PageMedia->FPageMedia_Sound;
      if (FPageBrowse) FPageBrowse->SetMainBackgroundMusic(MainBackgroundMusic);
    }
  }
}

int TScenePageManager::MainMusicPageIndex() const {
  // -1 also when the music's page is no longer in the list.
  if (!MainBackgroundMusic || !MainBackgroundMusic->ScenePage) return -1;
  return FScenePageList->IndexOf(MainBackgroundMusic->ScenePage);
}

// ---- references ---------------------------------------------------------

void TScenePageManager::ForgetViews(const TScenePage* Page, const TPageViewItem* View) {
  // Neither given: the whole programme is being replaced, and the views
  // may be freed already, so they are not looked at.
  const bool all = !Page && !View;
  auto matches = [&](const TPageViewItem* v) {
    // Example: with only Page given, any view of that page matches; with only View given, only
    // that item matches.
    return v && (all || (View && v == View) || (Page && v->ScenePage == Page));
  };
  if (matches(CurrentShowingView)) CurrentShowingView = nullptr;
  // Dropping the locked view also tells the tree and the show control that the lock ended.
  if (matches(LockedPlayingViewItem)) {
    LockedPlayingViewItem = nullptr;
    if (FPageBrowse) FPageBrowse->CancelLockPlay();
    if (FShowControl) FShowControl->CancelLockView();
  }
}

void TScenePageManager::forgetPage(TScenePage* Page) {
  // nullptr: every page goes.
  const bool all = Page == nullptr;
  if (all || (CurrentShowingView && CurrentShowingView->ScenePage == Page))
    CurrentShowingView = nullptr;
  if (all || (LockedPlayingViewItem && LockedPlayingViewItem->ScenePage == Page)) {
    // The show control hears of a cancel only when a view was locked.
    if (LockedPlayingViewItem && FShowControl) FShowControl->CancelLockView();
    LockedPlayingViewItem = nullptr;
  }
  // MainBackgroundMusic points into a page's media, so it goes with its page.
  if (MainBackgroundMusic && (all || MainBackgroundMusic->ScenePage == Page)) {
    MainBackgroundMusic = nullptr;
    IsRunningMainBackgroundMusic = false;
  }
  if (all || CurrentDesignedPage == Page) CurrentDesignedPage = nullptr;
}

// ---- pages --------------------------------------------------------------

QString TScenePageManager::GetValidPageName() const {
  // Holds the list lock while looking for the first free number, trimming names and comparing them
  // without case. Example: with pages named prefix+"1" and " "+prefix+"2 " in another case, the
  // answer is prefix+"3". The loop ends because only Count() names can be taken.
  auto guard = FScenePageList->Lock();
  for (int n = 1;; ++n) {
    const QString name = QString::fromUtf8(csPageNameVal) + QString::number(n);
    bool taken = false;
    for (int i = 0; i < FScenePageList->Count() && !taken; ++i)
      taken = FScenePageList->Item(i).PageName.trimmed().compare(name, Qt::CaseInsensitive) == 0;
    if (!taken) return name;
  }
}

void TScenePageManager::releaseLaidOutCons() {
  // Without a design link there is nothing to release.
  if (!FDesignLink) return;
  FDesignLink->ClearActiveCon();
  FDesignLink->ClearLaidOutCon();
}

std::int32_t TScenePageManager::InitPage() {
  TSampleLockGuard sampleLock(FShowControl);
  {
    // Handles are released and references cleared before the pages are freed, all under the
    // manager's lock.
    std::lock_guard guard(csScenePageManager);
    releaseLaidOutCons();
    forgetPage(nullptr);
    FScenePageList->Clear();
  }
  TScenePage& page = FScenePageList->Add();
  CurrentDesignedPage = &page;
  // On an empty list this is the name GetValidPageName would give.
  page.PageName = QString::fromUtf8(csPageNameVal) + QStringLiteral("1");
  page.LoadPage();
  page.PageView->InitPage(QString::fromUtf8(csFirstViewName));
  if (FPageBrowse) FPageBrowse->InitPage();
  // Always returns 0.
  return 0;
}

std::int32_t TScenePageManager::AddPage(bool IsSaveAndFocused) {
  TSampleLockGuard sampleLock(FShowControl);
  // The page being left saves its view and lets go of the library; it pauses unless a view is
  // locked for playing.
  if (IsSaveAndFocused && CurrentDesignedPage) {
    if (TPageViewItem* view = CurrentDesignedPage->PageView->CurrentView) view->SaveView();
    CurrentDesignedPage->SavePage();
    if (!IsLockedPlayingView()) CurrentDesignedPage->Pause();
  }
  TScenePage& page = FScenePageList->Add();
  CurrentDesignedPage = &page;
  page.LoadPage();
  // Named after it is added: the new page's own name is still empty and takes part in the search
  // without matching.
  page.PageName = GetValidPageName();
  TPageViewItem* view = page.PageView->AddView(QString::fromUtf8(csFirstViewName));
  // The tree shows the new page. Without a tree, the first view is shown only when focus moves to
  // the page.
  if (FPageBrowse)
    FPageBrowse->AddPage(IsSaveAndFocused);
  else if (IsSaveAndFocused)
    page.PageView->ShowView(view);
  if (SelectDesignPanel) SelectDesignPanel();
  if (FShowControl) FShowControl->SetCurrentPage();
  return 0;
}

std::int32_t TScenePageManager::SetCurrentDesignedPage(TScenePage* aPage) {
  // Only the pointer changes; the page is neither loaded nor shown.
  CurrentDesignedPage = aPage;
  return 0;
}

void TScenePageManager::SetPage(int PageIndex) {
  TSampleLockGuard sampleLock(FShowControl);
  TScenePage* page = FScenePageList->Find(PageIndex);
  // An index outside the list, or the index of the current page, changes nothing.
  if (!page || page == CurrentDesignedPage) return;
  if (CurrentDesignedPage) {
    CurrentDesignedPage->SavePage();
    if (!IsLockedPlayingView()) CurrentDesignedPage->Pause();
  }
  CurrentDesignedPage = page;
  page->LoadPage();
  // The entered page plays only when the show plays and no view is locked.
  if (isPlaying() && !IsLockedPlayingView()) page->Play();
  if (SelectDesignPanel) SelectDesignPanel();
  if (FShowControl) FShowControl->SetCurrentPage();
}

void TScenePageManager::showCurrentViewOf(TScenePage* Page, bool EvenWithBrowse) {
  // With a tree attached the tree shows views, unless EvenWithBrowse is set. A page without a
  // current view falls back to its first.
  if (!Page || (FPageBrowse && !EvenWithBrowse)) return;
  TPageViewItem* view = Page->PageView->CurrentView;
  if (!view && Page->PageView->FPageViewList.Count() > 0)
    view = &Page->PageView->FPageViewList.Item(0);
  if (view) Page->PageView->ShowView(view);
}

void TScenePageManager::DeletePage(int PageIndex) {
  TSampleLockGuard sampleLock(FShowControl);
  TVideoPauseGuard videoPause(FShowControl);
  deletePageAt(PageIndex);
}

void TScenePageManager::deletePageAt(int PageIndex) {
  TScenePage* page = FScenePageList->Find(PageIndex);
  if (!page) return;
  if (FPageBrowse) FPageBrowse->DeletePage(page);
  // The last page is replaced rather than removed. forgetPage has already cleared
  // CurrentDesignedPage, so AddPage adds and focuses a fresh page without saving the deleted one.
  if (FScenePageList->Count() == 1) {
    page->SavePage();
    forgetPage(page);
    FScenePageList->Delete(PageIndex);
    AddPage(true);
    return;
  }
  if (page == CurrentDesignedPage) {
    // Example: deleting page 0 selects page 1, and deleting page 3 selects page 2.
    SetPage(PageIndex == 0 ? 1 : PageIndex - 1);
    // The tree may settle on the neighbour's page node, which shows no view:
    // the neighbour's media would stay hidden, and the next save would store
    // its view empty.
    showCurrentViewOf(CurrentDesignedPage, true);
  }
  forgetPage(page);
  // The index is looked up again from the page pointer rather than reusing PageIndex.
  FScenePageList->Delete(FScenePageList->IndexOf(page));
}

void TScenePageManager::ClearPage() {
  TSampleLockGuard sampleLock(FShowControl);
  TVideoPauseGuard videoPause(FShowControl);
  {
    std::lock_guard guard(csScenePageManager);
    releaseLaidOutCons();
    forgetPage(nullptr);
    FScenePageList->Clear();
    if (FPageBrowse) FPageBrowse->ClearPage();
  }
  // CurrentDesignedPage is nullptr after forgetPage, so AddPage only adds and focuses a new first
  // page.
  AddPage(true);
}

// ---- views --------------------------------------------------------------

std::optional<TPageBrowseItem> TScenePageManager::CurrentBrowseItem() {
  // Without a tree, the selection is built from the current page: its current view when it has
  // one, else the page node.
  if (FPageBrowse) return FPageBrowse->GetCurrentBrowseItem();
  if (!CurrentDesignedPage) return std::nullopt;
  TPageViewItem* view = CurrentDesignedPage->PageView->CurrentView;
  if (view) return TPageBrowseItem{TNodeType::NTViewNode, CurrentDesignedPage, view};
  return TPageBrowseItem{TNodeType::NTPagenode, CurrentDesignedPage, nullptr};
}

TPageViewItem* TScenePageManager::AddView(TScenePage* Page, bool IsSaveAndFocused,
                                          TPageViewItem* CopySourePageViewItem) {
  TSampleLockGuard sampleLock(FShowControl);
  TVideoPauseGuard videoPause(FShowControl);
  // The shown view is saved before a new one can take focus.
  if (CurrentDesignedPage && IsSaveAndFocused)
    if (TPageViewItem* view = CurrentDesignedPage->PageView->CurrentView) view->SaveView();
  // A page not in this programme gets no view.
  if (!Page || FScenePageList->IndexOf(Page) < 0) return nullptr;
  TPageViewItem* view = Page->PageView->AddView();
  if (!view) return nullptr;
  // The new view starts as a copy of the source when one is given.
  if (CopySourePageViewItem) view->Copy(*CopySourePageViewItem);
  if (FPageBrowse) {
    FPageBrowse->AddView(Page, view, IsSaveAndFocused);
  } else if (IsSaveAndFocused) {
    // Without a tree, focusing means entering the page and showing the new view.
    SetPage(Page->Index());
    Page->PageView->ShowView(view);
  }
  return view;
}

std::int32_t TScenePageManager::AddView() {
  const auto selected = CurrentBrowseItem();
  // The selected page gets a blank view; with nothing selected nothing happens. Always returns 0.
  if (selected) AddView(selected->Page, true, nullptr);
  return 0;
}

std::int32_t TScenePageManager::AddCurrentView() {
  const auto selected = CurrentBrowseItem();
  // Makes a copy of the selected view when a view node is selected, and a blank view when a page
  // node is.
  if (selected)
    AddView(selected->Page, true,
            selected->NodeType == TNodeType::NTViewNode ? selected->View : nullptr);
  return 0;
}

TScenePage* TScenePageManager::RestorePage(int Index, const QByteArray& PageData,
                                           int CurrentViewIndex) {
  TSampleLockGuard sampleLock(FShowControl);
  TVideoPauseGuard videoPause(FShowControl);
  // Index may equal Count(), which appends the page.
  if (Index < 0 || Index > FScenePageList->Count()) return nullptr;
  TScenePage* previous = CurrentDesignedPage;
  if (previous) {
    if (TPageViewItem* view = previous->PageView->CurrentView) view->SaveView();
    previous->SavePage();
    if (!IsLockedPlayingView()) previous->Pause();
  }
  TScenePage& page = FScenePageList->Insert(Index);
  CurrentDesignedPage = &page;
  try {
    // The factory's conversion stays off for the scope of the read.
    TMediaObjectFactory::TConversionOff asStored(MediaObjectFactory);
    TObjectSnapshot::ReadItem(page, PageData);
  } catch (...) {
    // The page as it was read so far would be a wrong page: the programme
    // goes back to where it was.
    forgetPage(&page);
    FScenePageList->Delete(FScenePageList->IndexOf(&page));
    CurrentDesignedPage = previous;
    if (previous) {
      previous->LoadPage();
      showCurrentViewOf(previous, true);
    }
    // The error goes on to the caller after the programme is put back.
    throw;
  }
  // Failed media are dropped and view items resolved before a current view is picked.
  page.ClearDeSerializeErroObject();
  TPageViewList& views = page.PageView->FPageViewList;
  // Example: with 2 views, index 1 picks the second, and index 5 or -1 picks the first. With no
  // views, CurrentView is left as it is.
  if (CurrentViewIndex >= 0 && CurrentViewIndex < views.Count())
    page.PageView->CurrentView = &views.Item(CurrentViewIndex);
  else if (views.Count() > 0)
    page.PageView->CurrentView = &views.Item(0);
  page.LoadPage();
  if (FPageBrowse)
    FPageBrowse->RestorePage(&page);
  else
    showCurrentViewOf(&page);
  if (SelectDesignPanel) SelectDesignPanel();
  if (FShowControl) FShowControl->SetCurrentPage();
  return &page;
}

TPageViewItem* TScenePageManager::RestoreView(TScenePage* Page, int Index,
                                              const QByteArray& ViewData) {
  TSampleLockGuard sampleLock(FShowControl);
  TVideoPauseGuard videoPause(FShowControl);
  if (!Page || FScenePageList->IndexOf(Page) < 0) return nullptr;
  TPageViewList& views = Page->PageView->FPageViewList;
  // Index may equal the view count, which appends the view.
  if (Index < 0 || Index > views.Count()) return nullptr;
  if (CurrentDesignedPage)
    if (TPageViewItem* view = CurrentDesignedPage->PageView->CurrentView) view->SaveView();
  TPageViewItem* view = nullptr;
  {
    // The insert and the read run under the page view's lock. On a failed read the inserted view
    // is removed and the error passes on.
    auto guard = Page->PageView->Lock();
    view = &views.Insert(Index);
    try {
      TObjectSnapshot::ReadItem(*view, ViewData);
    } catch (...) {
      views.DeleteItem(view);
      throw;
    }
    Page->PageView->CurrentView = view;
  }
  if (FPageBrowse) {
    FPageBrowse->AddView(Page, view, true);
  } else {
    SetPage(Page->Index());
    Page->PageView->ShowView(view);
  }
  return view;
}

void TScenePageManager::DeleteView(TPageViewItem* PageViewItem) {
  TSampleLockGuard sampleLock(FShowControl);
  TVideoPauseGuard videoPause(FShowControl);
  if (!PageViewItem || !PageViewItem->PageView) return;
  // The tree drops its node before the view itself is deleted.
  if (FPageBrowse) FPageBrowse->DeleteView(PageViewItem);
  PageViewItem->PageView->DeleteView(PageViewItem);
}

void TScenePageManager::Delete() {
  const auto selected = CurrentBrowseItem();
  if (!selected || !selected->Page) return;
  if (selected->NodeType == TNodeType::NTPagenode) {
    // A lock on any view of the selected page is cancelled before the page or view goes, even when
    // the view deleted is a different one of that page.
    if (LockedPlayingViewItem && LockedPlayingViewItem->ScenePage == selected->Page)
      CancelLockPlay();
    DeletePage(selected->Page->Index());
  } else {
    if (LockedPlayingViewItem && LockedPlayingViewItem->ScenePage == selected->Page)
      CancelLockPlay();
    DeleteView(selected->View);
  }
}

void TScenePageManager::DeSerialize() {
  // An attached tree does the choosing itself.
  if (FPageBrowse) {
    FPageBrowse->DeSerialize();
    return;
  }
  TScenePage* first = nullptr;
  for (int i = 0; i < FScenePageList->Count(); ++i) {
    TScenePage& page = FScenePageList->Item(i);
    // Example: of pages named "Intro", "b" and "Page2", "b" becomes current. Among equal names the
    // earlier page is kept.
    if (!first || lessByName(page.PageName, first->PageName)) first = &page;
  }
  if (!first) return;
  TPageViewItem* view = nullptr;
  TPageViewList& views = first->PageView->FPageViewList;
  for (int i = 0; i < views.Count(); ++i)
    if (!view || lessByName(views.Item(i).PageViewName, view->PageViewName)) view = &views.Item(i);
  SetCurrentDesignedPage(first);
  first->PageView->CurrentView = view;
  first->LoadPage();
  if (view) first->PageView->ShowView(view);
}

QStringList TScenePageManager::ClearDeSerializeErroObject() {
  QStringList unknown;
  // The unknown class names of every page are gathered in page order under the list lock.
  auto guard = FScenePageList->Lock();
  for (int i = 0; i < FScenePageList->Count(); ++i)
    unknown << FScenePageList->Item(i).ClearDeSerializeErroObject();
  return unknown;
}

// ---- show ---------------------------------------------------------------

void TScenePageManager::Play() {
  // A new play clears IsRunningMainBackgroundMusic.
  IsRunningMainBackgroundMusic = false;
  if (FPageBrowse) FPageBrowse->Play();
  if (CurrentDesignedPage) CurrentDesignedPage->Play();
}

void TScenePageManager::Pause() {
  // Only the current page is paused.
  if (CurrentDesignedPage) CurrentDesignedPage->Pause();
}

void TScenePageManager::Stop() {
  // Stopping ends any lock for playing.
  if (LockedPlayingViewItem) {
    LockedPlayingViewItem = nullptr;
    if (FShowControl) FShowControl->CancelLockView();
  }
  if (FPageBrowse) FPageBrowse->Stop();
  if (CurrentDesignedPage) CurrentDesignedPage->Stop();
}

void TScenePageManager::Reset() {
  // Every page is reset, not only the current one.
  auto guard = FScenePageList->Lock();
  for (int i = 0; i < FScenePageList->Count(); ++i) FScenePageList->Item(i).Reset();
}

void TScenePageManager::LockPlay() {
  // Locks the current page's current view; nothing happens without one.
  if (!CurrentDesignedPage || !CurrentDesignedPage->PageView->CurrentView) return;
  LockedPlayingViewItem = CurrentDesignedPage->PageView->CurrentView;
  if (FPageBrowse) FPageBrowse->LockPlay(LockedPlayingViewItem);
  if (FShowControl) FShowControl->SetLockedPlayingViewItem(LockedPlayingViewItem);
}

void TScenePageManager::CancelLockPlay() {
  if (!LockedPlayingViewItem) return;
  LockedPlayingViewItem = nullptr;
  if (FPageBrowse) FPageBrowse->CancelLockPlay();
  if (FShowControl) FShowControl->CancelLockView();
}

bool TScenePageManager::IsLockedPlayingPage(const TScenePage* aScenePage) const {
  return LockedPlayingViewItem && LockedPlayingViewItem->ScenePage == aScenePage;
}

// ---- main background music -------------------------------------------------

void TScenePageManager::SetMainBackgroundMusic() {
  const auto selected = CurrentBrowseItem();
  if (selected) SetMainBackgroundMusic(selected->Page);
}

void TScenePageManager::SetMainBackgroundMusic(TScenePage* Page) {
  // A page outside the programme, or music that is already main, changes nothing.
  if (!Page || FScenePageList->IndexOf(Page) < 0) return;
  TPageMedia_Sound* sound = &Page->PageMedia->FPageMedia_Sound;
  if (sound == MainBackgroundMusic) return;
  auto designedOf = [](TPageMedia_Sound* s) -> TDesignedMedia* {
    TMediaObject* m = s ? s->MediaObject_BackgroundMusic() : nullptr;
    return m ? m->DesignedMedia.get() : nullptr;
  };
  // While the show plays, the current page's own music and the old main music pause and the new
  // one starts. When the show is not playing, only the pointer moves.
  if (isPlaying()) {
    if (CurrentDesignedPage)
      if (TDesignedMedia* own = designedOf(&CurrentDesignedPage->PageMedia->FPageMedia_Sound))
        own->Pause();
    if (TDesignedMedia* old = designedOf(MainBackgroundMusic)) old->Pause();
    if (TDesignedMedia* fresh = designedOf(sound)) fresh->Play();
  }
  // The tree drops the old mark before the new one is set.
  if (FPageBrowse && MainBackgroundMusic)
    FPageBrowse->CancelMainBackgroundMusic(MainBackgroundMusic);
  MainBackgroundMusic = sound;
  if (FPageBrowse) FPageBrowse->SetMainBackgroundMusic(sound);
}

void TScenePageManager::CancelMainBackgroundMusic() {
  if (!MainBackgroundMusic) return;
  // The music is paused only while the show plays, but the mark and the running flag are cleared
  // in any case.
  if (isPlaying())
    if (TMediaObject* m = MainBackgroundMusic->MediaObject_BackgroundMusic())
      if (m->DesignedMedia) m->DesignedMedia->Pause();
  if (FPageBrowse) FPageBrowse->CancelMainBackgroundMusic(MainBackgroundMusic);
  MainBackgroundMusic = nullptr;
  IsRunningMainBackgroundMusic = false;
}

void TScenePageManager::ShortCutKey_PlayBackgroundMusic() {
  if (CurrentDesignedPage) CurrentDesignedPage->PageMedia->FPageMedia_Sound.ShortCutKey_Play();
}

void TScenePageManager::ShortCutKey_PauseBackgroundMusic() {
  if (CurrentDesignedPage) CurrentDesignedPage->PageMedia->FPageMedia_Sound.ShortCutKey_Pause();
}

// ---- simple accessors and tree forwards ----------------------------------

TMediaObject* TScenePageManager::GetCurrentWhiteBoard() {
  return CurrentDesignedPage ? CurrentDesignedPage->MediaObject_WhiteBoard.get() : nullptr;
}

TPageMedia_Cursor* TScenePageManager::GetCurrentPageMediaCursor() {
  // While a project loads there is no current cursor.
  if (IsLoadingProject && IsLoadingProject()) return nullptr;
  return CurrentDesignedPage ? &CurrentDesignedPage->PageMedia->FPageMedia_Cursor : nullptr;
}

TPageView* TScenePageManager::GetPageView() {
  return CurrentDesignedPage ? CurrentDesignedPage->PageView.get() : nullptr;
}

void TScenePageManager::EditNodeText() {
  if (FPageBrowse) FPageBrowse->EditNodeText();
}

void TScenePageManager::ExpandView() {
  if (FPageBrowse) FPageBrowse->ExpandView();
}

void TScenePageManager::CollapseView() {
  if (FPageBrowse) FPageBrowse->CollapseView();
}

void TScenePageManager::SetNote(const QString& Note) {
  const auto selected = CurrentBrowseItem();
  if (!selected) return;
  // A selected view node takes the note; otherwise the selected page does.
  if (selected->NodeType == TNodeType::NTViewNode && selected->View)
    selected->View->Note = Note;
  else if (selected->Page)
    selected->Page->Note = Note;
}

// ---- safe stop -------------------------------------------------------------

void TScenePageManager::SafeStopAllMedia(bool IfExitSystem) {
  // A fresh stop manager is made and initialised on every call.
  std::shared_ptr<TStopObjectsManager> stop = TStopObjectsManager::Create();
  stop->Init();
  bool any = false;
  {
    // Both locks are held while the safe-stop objects of every designed object on every page are
    // collected.
    auto pagesGuard = FScenePageList->Lock();
    for (int p = 0; p < FScenePageList->Count(); ++p) {
      TDesignedObjectList& list = *FScenePageList->Item(p).FDesignedObjectList;
      auto listGuard = list.Lock();
      for (int i = 0; i < list.Count(); ++i) {
        stop->AddStoppedObject(list.Item(i).MediaSafeStopObject);
        any = true;
      }
    }
  }
  // The inner media is stopped only when the program exits.
  if (IfExitSystem && _IInnerMedia) {
    stop->AddStoppedObject(_IInnerMedia);
    any = true;
  }
  // A copy runs, so that the handler may replace itself.
  if (!any) {
    // Nothing runs: the stop is complete now.
    if (auto done = OnAllMediasStopped) done();
    return;
  }
  // Runs once every added object has stopped.
  stop->SetOnAllObjectsStopped([this] {
    if (auto done = OnAllMediasStopped) done();
  });
  // Kept so that the destructor can cancel a stop still running.
  StopObjectsManager = stop;
  stop->Execute();
}
