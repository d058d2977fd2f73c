#pragma once

#include <optional>

#include "entity/programme/uPageBrowseItem.h"

class TPageMedia_Sound;

// The page browse tree as the scene-page manager drives it. The tree
// attaches itself to the manager; without one the manager keeps the model
// consistent on its own and takes the current page's current view as the
// selected node.
class IPageBrowse {
 public:
  virtual ~IPageBrowse() = default;

  // The selected node, or nothing.
  virtual std::optional<TPageBrowseItem> GetCurrentBrowseItem() = 0;
  virtual void InitPage() = 0;
  virtual void ClearPage() = 0;
  // The tree makes the page current and shows its view when focusing.
  virtual void AddPage(bool IsFocused) = 0;
  virtual void AddView(TScenePage* aPage, TPageViewItem* aView, bool IsFocused) = 0;
  virtual void DeletePage(TScenePage* aPage) = 0;
  // A page that came back (undo) gets its node and one per view; its
  // current view's node is selected and shown.
  virtual void RestorePage(TScenePage* aPage) = 0;
  // Selects the view's node and applies it as the user's selection does.
  virtual void SelectView(TPageViewItem* aView) = 0;
  virtual void DeleteView(TPageViewItem* aView) = 0;
  // Rebuilds the tree after a load and shows its first view.
  virtual void DeSerialize() = 0;
  virtual void EditNodeText() = 0;
  virtual void ExpandView() = 0;
  virtual void CollapseView() = 0;
  virtual void SetMainBackgroundMusic(TPageMedia_Sound* aSound) = 0;
  virtual void CancelMainBackgroundMusic(TPageMedia_Sound* aSound) = 0;
  virtual void LockPlay(TPageViewItem* aView) = 0;
  virtual void CancelLockPlay() = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Stop() = 0;
};
