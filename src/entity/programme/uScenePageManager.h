#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "common/components/persist/uPersistentObject.h"
#include "common/components/threads/uCriticalSection.h"
#include "common/components/threads/uISafeStopObject.h"
#include "entity/designed/uMediaFaceRegistry.h"
#include "entity/designed/uMediaObjectFactory.h"
#include "entity/programme/innermedia/uInnerMedia.h"
#include "entity/programme/pagemedia/uPageMedia_CursorList.h"
#include "entity/programme/uIPageBrowse.h"
#include "entity/programme/uIScenePage.h"
#include "entity/programme/uIShowControlLink.h"
#include "entity/programme/uScenePageList.h"

class IPageDesignLink;
class TACSSoundSpectrum;
class QWidget;
class TStopObjectsManager;

// The programme: its pages, the current page, the view locked for playing,
// the view currently applied, and the main background music. Stored as
// "ScenePageList" and the custom value "ScenePageManagerData" (the index of
// the page whose sound is the main background music, or -1).
//
// Every change of the page or view structure runs under the show control's
// sample lock; references to pages and views (current page, showing view,
// locked view, main music) are dropped together with what they point at.
class TScenePageManager : public TPersistentObject, public IScenePage {
 public:
  static constexpr const char* csPageNameVal = "页";
  static constexpr const char* csFirstViewName = "视图1";

  // Registry: the media classes pages create their media from (not owned).
  // CursorFolder: where the presentation cursors lie (may be empty).
  explicit TScenePageManager(const TMediaObjectRegistry* Registry,
                             const QString& CursorFolder = QString());
  ~TScenePageManager() override;
  const char* ClassName() const override { return "TScenePageManager"; }

  // First member: every media object of every page converts its paths
  // through it, so it must outlive the pages.
  TMediaObjectFactory MediaObjectFactory;
  // The view layer's faces of each media kind (empty without a window), used
  // by pages on a design panel; it too outlives the pages.
  TMediaFaceRegistry MediaFaces;
  std::unique_ptr<TPageMedia_CursorList> PageMedia_CursorList;

  TScenePage* CurrentDesignedPage = nullptr;
  TPageViewItem* LockedPlayingViewItem = nullptr;
  TPageViewItem* CurrentShowingView = nullptr;
  TPageMedia_Sound* MainBackgroundMusic = nullptr;
  bool IsRunningMainBackgroundMusic = false;
  // The program's listener to the sound input (not owned); the sound
  // spectrum media show what it hears. nullptr: they show nothing live.
  TACSSoundSpectrum* SoundSpectrum = nullptr;
  // The coordinator of the last safe stop, while it runs.
  std::weak_ptr<TStopObjectsManager> StopObjectsManager;
  TCriticalSection_ csScenePageManager;
  TCriticalSection_ csPaintFrameTranspant;
  // The advertising strip drawn into every output frame, and the same as
  // the stop object the coordinator ends when the program closes.
  std::shared_ptr<TInnerMedia> InnerMedia;
  std::shared_ptr<ISafeStopObject> _IInnerMedia;
  // Called once when a safe stop of all media has completed.
  std::function<void()> OnAllMediasStopped;
  // Whether the custom values carry data (files above version 1.0); asked
  // while reading and writing. Unset: they do.
  std::function<bool()> CustomValuesCarryData;
  // True while a project loads.
  std::function<bool()> IsLoadingProject;
  // The layout library's stacking order of a control, once it is bound;
  // otherwise the control's place among its siblings.
  std::function<int(const QWidget*)> ZOrderOf;
  // The media module's SelectDesignPanel, once it exists.
  std::function<void()> SelectDesignPanel;

  TScenePageList& ScenePageList() { return *FScenePageList; }
  const TScenePageList& ScenePageList() const { return *FScenePageList; }
  void SetShowControl(IShowControlLink* aLink) { FShowControl = aLink; }
  IShowControlLink* ShowControl() const { return FShowControl; }
  void SetPageBrowse(IPageBrowse* aBrowse) { FPageBrowse = aBrowse; }
  IPageBrowse* PageBrowse() const { return FPageBrowse; }
  // The design panel and layout library (not owned); pages made while it is
  // set get a container on the panel. Unset it before it goes.
  void SetDesignLink(IPageDesignLink* aLink) { FDesignLink = aLink; }
  IPageDesignLink* DesignLink() const { return FDesignLink; }

  // IScenePage
  std::int32_t InitPage() override;
  std::int32_t AddPage(bool IsSaveAndFocused) override;
  std::int32_t AddView() override;
  std::int32_t AddCurrentView() override;
  void EditNodeText() override;
  std::int32_t SetCurrentDesignedPage(TScenePage* aPage) override;
  TScenePage* GetCurrentDesignedPage() override { return CurrentDesignedPage; }
  TMediaObject* GetCurrentWhiteBoard() override;
  TPageMedia_Cursor* GetCurrentPageMediaCursor() override;
  TPageMedia_CursorList* GetPageMedia_CursorList() override { return PageMedia_CursorList.get(); }
  TPageView* GetPageView() override;
  void SetPage(int PageIndex) override;
  void DeletePage(int PageIndex) override;
  void Delete() override;
  void ClearPage() override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  void Reset() override;
  void LockPlay() override;
  TPageViewItem* GetLockedPlayingViewItem() override { return LockedPlayingViewItem; }
  void CancelLockPlay() override;
  void ExpandView() override;
  void CollapseView() override;
  void SetNote(const QString& Note) override;
  void SetMainBackgroundMusic() override;
  void CancelMainBackgroundMusic() override;
  TPageMedia_Sound* GetMainBackgroundMusic() override { return MainBackgroundMusic; }
  void ShortCutKey_PlayBackgroundMusic() override;
  void ShortCutKey_PauseBackgroundMusic() override;

  // A new view on Page (a copy of CopySource's arrangement when given),
  // made current and shown when IsSaveAndFocused.
  TPageViewItem* AddView(TScenePage* Page, bool IsSaveAndFocused,
                         TPageViewItem* CopySourePageViewItem);
  void DeleteView(TPageViewItem* PageViewItem);
  // Undo of a page delete: the page read from PageData (a page item's
  // snapshot) is put back at Index and becomes the page designed, showing
  // its view number CurrentViewIndex. nullptr when Index is out of range.
  TScenePage* RestorePage(int Index, const QByteArray& PageData, int CurrentViewIndex);
  // Undo of a view delete: the view read from ViewData is put back at Index
  // of Page's views, made current and shown.
  TPageViewItem* RestoreView(TScenePage* Page, int Index, const QByteArray& ViewData);
  void SetMainBackgroundMusic(TScenePage* Page);
  // After a load: see TScenePage::ClearDeSerializeErroObject; returns the
  // unknown class names of all pages.
  QStringList ClearDeSerializeErroObject();
  // Asks every media to stop; OnAllMediasStopped runs when all have (at
  // once when there is nothing to stop, otherwise later on the GUI thread).
  // IfExitSystem: the inner media stop too.
  void SafeStopAllMedia(bool IfExitSystem);
  bool IsLockedPlayingView() const { return LockedPlayingViewItem != nullptr; }
  bool IsLockedPlayingPage(const TScenePage* aScenePage) const;
  // "页" followed by the first number whose name differs, trimmed and
  // ignoring letter case, from every page's name.
  QString GetValidPageName() const;
  // After reading a programme: the first page and its first view in name
  // order become current and shown.
  void DeSerialize();
  // The index of the main music's page, or -1.
  int MainMusicPageIndex() const;
  // Drops every reference into Page (when given) or to View (when given);
  // with neither, every reference to a view.
  void ForgetViews(const TScenePage* Page, const TPageViewItem* View);
  // The selected browse node (without a tree: the current view).
  std::optional<TPageBrowseItem> CurrentBrowseItem();

 protected:
  void DeclareProperties(TPropertyList& List) const override;

 private:
  bool isPlaying() const {
    return FShowControl && FShowControl->PlayState() == TPlayState::Playing;
  }
  // Without a page browse (or when told to anyway) shows Page's current view.
  void showCurrentViewOf(TScenePage* Page, bool EvenWithBrowse = false);
  void deletePageAt(int PageIndex);
  void forgetPage(TScenePage* Page);
  void readManagerData(TObjectReader& Reader);
  // Before every page goes: the layout library must not keep their controls.
  void releaseLaidOutCons();

  std::unique_ptr<TScenePageList> FScenePageList;
  IShowControlLink* FShowControl = nullptr;
  IPageBrowse* FPageBrowse = nullptr;
  IPageDesignLink* FDesignLink = nullptr;
};
