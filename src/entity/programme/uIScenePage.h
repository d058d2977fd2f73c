#pragma once

#include <QString>
#include <cstdint>

class TMediaObject;
class TPageMedia_Cursor;
class TPageMedia_CursorList;
class TPageMedia_Sound;
class TPageView;
class TPageViewItem;
class TScenePage;

// The rest of the program works with pages and views through this
// interface (Sys->FEntityObject->_IScenePage). Operations that name "the
// selected node" act on the browse tree's selection.
class IScenePage {
 public:
  virtual ~IScenePage() = default;

  // A blank programme: one page "页1" with the view "视图1".
  virtual std::int32_t InitPage() = 0;
  virtual std::int32_t AddPage(bool IsSaveAndFocused) = 0;
  // A new empty view on the selected node's page.
  virtual std::int32_t AddView() = 0;
  // A new view copied from the selected view (empty for a page node).
  virtual std::int32_t AddCurrentView() = 0;
  virtual void EditNodeText() = 0;
  virtual std::int32_t SetCurrentDesignedPage(TScenePage* aPage) = 0;
  virtual TScenePage* GetCurrentDesignedPage() = 0;
  virtual TMediaObject* GetCurrentWhiteBoard() = 0;
  // nullptr while a project loads or without a current page.
  virtual TPageMedia_Cursor* GetCurrentPageMediaCursor() = 0;
  virtual TPageMedia_CursorList* GetPageMedia_CursorList() = 0;
  virtual TPageView* GetPageView() = 0;
  virtual void SetPage(int PageIndex) = 0;
  virtual void DeletePage(int PageIndex) = 0;
  // Deletes the selected node's page or view.
  virtual void Delete() = 0;
  // A new programme.
  virtual void ClearPage() = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Stop() = 0;
  virtual void Reset() = 0;
  virtual void LockPlay() = 0;
  virtual TPageViewItem* GetLockedPlayingViewItem() = 0;
  virtual void CancelLockPlay() = 0;
  virtual void ExpandView() = 0;
  virtual void CollapseView() = 0;
  // The note of the selected page or view.
  virtual void SetNote(const QString& Note) = 0;
  // Makes the selected node's page sound the main background music.
  virtual void SetMainBackgroundMusic() = 0;
  virtual void CancelMainBackgroundMusic() = 0;
  virtual TPageMedia_Sound* GetMainBackgroundMusic() = 0;
  virtual void ShortCutKey_PlayBackgroundMusic() = 0;
  virtual void ShortCutKey_PauseBackgroundMusic() = 0;
};
