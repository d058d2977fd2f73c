#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTreeWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "entity/programme/uIPageBrowse.h"
#include "views/browse/uPageBrowseImages.h"

class QPoint;
class QTreeWidgetItem;
class TPageBrowseNode;
class TPageBrowsePopupMenu;
class TScenePageManager;

// The tree's pop-up commands that change the programme's pages and views.
enum class TPageBrowseEdit { AddPage, AddView, AddCurrentView, Delete };

// The page browse tree: one node per page and below it one per view, sorted
// by name; selecting a view node shows that page and view. State pictures
// mark the playing view, the view locked for playing and the page whose
// sound is the main background music.
//
// It drives a tree widget it is given (the main window's page-view box) and
// sets that tree up completely: pictures, sorting, in-place renaming and the
// pop-up menu. It attaches itself to the scene-page manager, which then
// keeps the tree in step with every change of pages and views; it must be
// destroyed before the manager.
//
// A change of selection is applied as a queued call (message 2142), which
// carries the node's identity; a node deleted before the call arrives is
// simply not found.
class TPageBrowseManagement : public QObject, public IPageBrowse {
  Q_OBJECT
 public:
  static constexpr int PageIcoIndex = 0;
  static constexpr int ViewIcoIndex = 1;
  static constexpr int PlayIcoIndex = 2;
  static constexpr int EmptyIcoIndex = 3;
  static constexpr int LockIcoIndex = 4;
  static constexpr int MainBackgroundMusicIndex = 5;
  static constexpr int WM_PageBrowse_NodeChange = 1024 + 1118;

  TPageBrowseManagement(TScenePageManager& aManager, QTreeWidget* aTree);
  ~TPageBrowseManagement() override;

  // IPageBrowse
  std::optional<TPageBrowseItem> GetCurrentBrowseItem() override;
  void InitPage() override;
  void ClearPage() override;
  void AddPage(bool IsFocused) override;
  void AddView(TScenePage* aPage, TPageViewItem* aView, bool IsFocused) override;
  void DeletePage(TScenePage* aPage) override;
  void RestorePage(TScenePage* aPage) override;
  void SelectView(TPageViewItem* aView) override;
  void DeleteView(TPageViewItem* aView) override;
  void DeSerialize() override;
  void EditNodeText() override;
  void ExpandView() override;
  void CollapseView() override;
  void SetMainBackgroundMusic(TPageMedia_Sound* aSound) override;
  void CancelMainBackgroundMusic(TPageMedia_Sound* aSound) override;
  void LockPlay(TPageViewItem* aView) override;
  void CancelLockPlay() override;
  void Play() override;
  void Pause() override;
  void Stop() override;

  QTreeWidget* tvPageBrowse() const { return FTree; }
  TPageBrowseNode* CurrentNode() const { return FCurrentNode; }
  TPageBrowseNode* LockedPlayingNode() const { return FLockedPlayingNode; }
  TPageBrowsePopupMenu* PopupMenu() const { return FPopupMenu.get(); }

  // The note of a page node's page or a view node's view.
  QString GetNote(const TPageBrowseNode* Node) const;
  // Stores the note into the selected node's page or view.
  void SetNote(const QString& Note);
  // The selected node when it is a page node, else its parent.
  TPageBrowseNode* GetCurrentPageNode() const;
  // The selected node's view when it is a view node.
  TPageViewItem* GetCurrentPageViewItem() const;
  // The sound of the selected node's page (the first node's without a
  // selection).
  TPageMedia_Sound* GetCurrentPageBackgroundMusic() const;
  // The node of that identity, or nullptr.
  TPageBrowseNode* FindNode(std::uint64_t NodeId) const;

  // Message 2142: on delivery, the node of that identity (if it still
  // exists) is selected and applied as if the user had selected it.
  void PostNodeChange(std::uint64_t NodeId);
  // Applies the selection of Node: stores the outgoing view's arrangement,
  // shows the page and view of a view node, shows the node's note.
  void TreeViewChange(TPageBrowseNode* Node);
  // Sets up the pop-up menu for the current state of the show and tree.
  void OnPopupMenuPageBrowsePopup();

  // Switches the layout library's and the design-time message handling off
  // (false) while the pop-up menu is open, and on again (true). Optional.
  std::function<void(bool)> EnableDesignMessages;
  // "视图锁定" / "取消视图锁定" through the show control's view lock; unset,
  // the scene-page manager locks and unlocks directly.
  std::function<void()> OnLockPlayView;
  std::function<void()> OnCancelLockPlayView;
  // Runs around each pop-up command that changes pages or views (Run does
  // the change); unset, the change just runs.
  std::function<void(TPageBrowseEdit, const std::function<void()>& Run)> AroundEdit;
  // "删除" on a page node asks this first (the page's name); false keeps
  // the page. Unset: no question.
  std::function<bool(const QString& PageName)> AskDeletePage;
  // A node was renamed in place (after the page or view took the name).
  std::function<void(const TPageBrowseItem& Item, const QString& OldName, const QString& NewName)>
      OnRenamed;

 signals:
  // The note window shows this text (the note of the node just applied).
  void NoteShown(const QString& Note);

 private:
  TPageBrowseNode* newNode(TNodeType Type, TScenePage* Page, TPageViewItem* View);
  TPageBrowseNode* addViewNode(TPageBrowseNode* PageNode, TPageViewItem* View);
  void focusViewNode(TPageBrowseNode* ViewNode);
  void finishViewNode(TPageBrowseNode* ViewNode);
  void OnCurrentNodeChange(TPageBrowseNode* aCurrentNode);
  void setState(TPageBrowseNode* Node, int StateIndex);
  void refreshIcon(TPageBrowseNode* Node);
  void makeVisible(TPageBrowseNode* Node);
  void forgetNodesIn(QTreeWidgetItem* Node);
  void clearNodes();
  void sortTree();
  bool isShowStopped() const;
  void onCurrentItemChanged(QTreeWidgetItem* Current);
  void onItemChanged(QTreeWidgetItem* Item, int Column);
  void onContextMenu(const QPoint& Pos);
  void connectMenu();
  void runEdit(TPageBrowseEdit Edit, const std::function<void()>& Run);
  void deleteSelected();

  TScenePageManager& Manager;
  QPointer<QTreeWidget> FTree;
  std::unique_ptr<TPageBrowsePopupMenu> FPopupMenu;
  TPageBrowseImages FImages;
  TPageBrowseNode* FCurrentNode = nullptr;
  TPageBrowseNode* FLockedPlayingNode = nullptr;
  std::uint64_t FNextNodeId = 1;
  bool FChangeEventEnabled = true;
};
