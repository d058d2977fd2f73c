/*
 * Keeps a QTreeWidget of pages and their views in step with the scene page manager and turns a
 * selection in the tree into a page and view change. Each node is a TPageBrowseNode carrying its
 * page or view and a numeric id; pages and views point back to their nodes through PageBrowseNode,
 * which building sets and deleting clears. Selection changes are queued by node id and carried out
 * by TreeViewChange, which saves the outgoing view and shows the new one. While code builds the
 * tree or sets the current item, FChangeEventEnabled is off, so nothing is queued. Play, lock and
 * background-music states show as state pictures on the nodes.
 */
#include "views/browse/uPageBrowseManagement.h"

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "entity/programme/uScenePageManager.h"
#include "views/browse/uPageBrowseNode.h"
#include "views/browse/uPageBrowsePopupMenu.h"

namespace {

// The hourglass for the length of a scope.
class TWaitCursor {
 public:
  // Only a GUI application has a cursor to override; in a core-only application the guard does
  // nothing.
  TWaitCursor() : FActive(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (FActive) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~TWaitCursor() {
    if (FActive) QGuiApplication::restoreOverrideCursor();
  }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

 private:
  bool FActive;
};

// Painting of a widget off for the length of a scope (nested scopes keep it
// off until the outermost ends).
class TUpdatesOff {
 public:
  // Painting is turned back on only by the scope that found it on, which gives the nesting.
  explicit TUpdatesOff(QWidget* aWidget)
      : FWidget(aWidget), FWasEnabled(aWidget && aWidget->updatesEnabled()) {
    if (FWidget) FWidget->setUpdatesEnabled(false);
  }
  ~TUpdatesOff() {
    if (FWidget && FWasEnabled) FWidget->setUpdatesEnabled(true);
  }
  TUpdatesOff(const TUpdatesOff&) = delete;
  TUpdatesOff& operator=(const TUpdatesOff&) = delete;

 private:
  QPointer<QWidget> FWidget;
  bool FWasEnabled;
};

// The tree refuses input for the length of a scope; it keeps the focus it had.
class TTreeDisabled {
 public:
  // Focus is noted before disabling, since a disabled widget loses it; focus and input come back
  // only if the tree was enabled before.
  explicit TTreeDisabled(QTreeWidget* aTree)
      : FTree(aTree),
        FHadFocus(aTree && aTree->hasFocus()),
        FWasEnabled(aTree && aTree->isEnabled()) {
    if (FTree) FTree->setEnabled(false);
  }
  ~TTreeDisabled() {
    if (!FTree || !FWasEnabled) return;
    FTree->setEnabled(true);
    if (FHadFocus) FTree->setFocus();
  }
  TTreeDisabled(const TTreeDisabled&) = delete;
  TTreeDisabled& operator=(const TTreeDisabled&) = delete;

 private:
  QPointer<QTreeWidget> FTree;
  bool FHadFocus;
  bool FWasEnabled;
};

// Sets a flag for the length of a scope and puts the old value back.
class TFlagScope {
 public:
  // The flag is held by reference, so it must outlive the scope.
  TFlagScope(bool& aFlag, bool aValue) : FFlag(aFlag), FOld(aFlag) { FFlag = aValue; }
  ~TFlagScope() { FFlag = FOld; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& FFlag;
  bool FOld;
};

// Pages and views keep their node as void*; this is the cast back.
TPageBrowseNode* nodeOf(void* PageBrowseNode) {
  return static_cast<TPageBrowseNode*>(PageBrowseNode);
}

}  // namespace

// Registers itself with the manager only after the tree is set up; the destructor unregisters only
// if it is still the one registered.
TPageBrowseManagement::TPageBrowseManagement(TScenePageManager& aManager, QTreeWidget* aTree)
    : Manager(aManager), FTree(aTree), FPopupMenu(std::make_unique<TPageBrowsePopupMenu>()) {
  setObjectName(QStringLiteral("PageBrowseManagement"));
  connectMenu();
  if (FTree) {
    FTree->clear();
    FTree->setColumnCount(1);
    FTree->setHeaderHidden(true);
    FTree->setFrameShape(QFrame::Box);
    FTree->setFrameShadow(QFrame::Plain);
    FTree->setIndentation(30);
    FTree->setIconSize(TPageBrowseImages::NodeIconSize());
    FTree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Renaming is started by the menu only.
    FTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The selection is not shown while the tree has no focus.
    QPalette palette = FTree->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Inactive, QPalette::Text));
    FTree->setPalette(palette);
    connect(FTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { onCurrentItemChanged(current); });
    // itemChanged also fires when an icon changes; onItemChanged sorts renames from those.
    connect(FTree, &QTreeWidget::itemChanged, this, &TPageBrowseManagement::onItemChanged);
    connect(FTree, &QWidget::customContextMenuRequested, this,
            &TPageBrowseManagement::onContextMenu);
  }
  Manager.SetPageBrowse(this);
}

TPageBrowseManagement::~TPageBrowseManagement() {
  if (Manager.PageBrowse() == this) Manager.SetPageBrowse(nullptr);
  // clearNodes turns change events off, so tearing down posts no node change.
  clearNodes();
}

// ---- nodes ------------------------------------------------------------------

TPageBrowseNode* TPageBrowseManagement::newNode(TNodeType Type, TScenePage* Page,
                                                TPageViewItem* View) {
  // Each node takes the next value of FNextNodeId, which is only ever incremented, so an id left
  // in the queue does not match a node made after the old one was deleted.
  auto* node = new TPageBrowseNode(TPageBrowseItem{Type, Page, View}, FNextNodeId++);
  // Page nodes get the page picture and no state picture; view nodes start with the blank state.
  if (Type == TNodeType::NTPagenode) {
    node->setText(0, Page->PageName);
    node->SetImageIndex(PageIcoIndex);
    Page->PageBrowseNode = node;
  } else {
    node->setText(0, View->PageViewName);
    node->SetImageIndex(ViewIcoIndex);
    node->SetStateIndex(EmptyIcoIndex);
    View->PageBrowseNode = node;
  }
  refreshIcon(node);
  return node;
}

TPageBrowseNode* TPageBrowseManagement::FindNode(std::uint64_t NodeId) const {
  if (!FTree) return nullptr;
  // Walks every item in the tree, so the lookup is linear in the number of nodes.
  for (QTreeWidgetItemIterator it(FTree); *it; ++it)
    if (TPageBrowseNode* node = TPageBrowseNode::From(*it); node && node->NodeId() == NodeId)
      return node;
  return nullptr;
}

void TPageBrowseManagement::refreshIcon(TPageBrowseNode* Node) {
  if (Node) Node->setIcon(0, FImages.NodeIcon(Node->ImageIndex(), Node->StateIndex()));
}

void TPageBrowseManagement::setState(TPageBrowseNode* Node, int StateIndex) {
  // An unchanged state builds no new icon.
  if (!Node || Node->StateIndex() == StateIndex) return;
  Node->SetStateIndex(StateIndex);
  refreshIcon(Node);
}

void TPageBrowseManagement::makeVisible(TPageBrowseNode* Node) {
  if (FTree && Node) FTree->scrollToItem(Node);
}

void TPageBrowseManagement::sortTree() {
  if (FTree) FTree->sortItems(0, Qt::AscendingOrder);
}

// Example: deleting a page whose view node is FCurrentNode clears FCurrentNode, because the walk
// up from the view meets the page.
void TPageBrowseManagement::forgetNodesIn(QTreeWidgetItem* Node) {
  // The node and its children are about to go: nothing may keep them.
  auto within = [Node](const QTreeWidgetItem* n) {
    for (; n; n = n->parent())
      if (n == Node) return true;
    return false;
  };
  if (within(FLockedPlayingNode)) FLockedPlayingNode = nullptr;
  if (within(FCurrentNode)) FCurrentNode = nullptr;
}

void TPageBrowseManagement::clearNodes() {
  // clear() moves the current item, which must not post a node change.
  TFlagScope eventOff(FChangeEventEnabled, false);
  FCurrentNode = nullptr;
  FLockedPlayingNode = nullptr;
  if (FTree) FTree->clear();
}

// ---- building ---------------------------------------------------------------

TPageBrowseNode* TPageBrowseManagement::addViewNode(TPageBrowseNode* PageNode,
                                                    TPageViewItem* View) {
  TPageBrowseNode* node = newNode(TNodeType::NTViewNode, View->ScenePage, View);
  // A new view goes in at position 0; sortTree then moves it into name order.
  PageNode->insertChild(0, node);
  return node;
}

// Makes the view's page current in the manager, shows the view, then selects and scrolls to its
// node; the window paints nothing until the function returns.
void TPageBrowseManagement::focusViewNode(TPageBrowseNode* ViewNode) {
  TScenePage* page = ViewNode->Item().Page;
  TUpdatesOff frozen(FTree ? FTree->window() : nullptr);
  if (page) {
    const int index = page->Index();
    if (index >= 0) Manager.SetPage(index);
    page->PageView->ShowView(ViewNode->Item().View);
  }
  if (FTree) {
    FTree->setCurrentItem(ViewNode);
    makeVisible(ViewNode);
    // Focus is asked for only when the tree can take it.
    if (FTree->isVisible() && FTree->isEnabled() && FTree->focusPolicy() != Qt::NoFocus)
      FTree->setFocus();
  }
}

void TPageBrowseManagement::finishViewNode(TPageBrowseNode* ViewNode) {
  // The state pictures move before FCurrentNode changes, because OnCurrentNodeChange compares with
  // the old current node.
  OnCurrentNodeChange(ViewNode);
  FCurrentNode = ViewNode;
  emit NoteShown(GetNote(ViewNode));
}

// Puts the manager's current designed page at the top, with its current view when it has one; a
// page without a view returns without touching FCurrentNode. Events stay off, so selecting the new
// view does not go through TreeViewChange; finishViewNode does that bookkeeping instead.
void TPageBrowseManagement::AddPage(bool IsFocused) {
  TScenePage* page = Manager.CurrentDesignedPage;
  if (!page || !FTree) return;
  TWaitCursor hourglass;
  TUpdatesOff updating(FTree);
  TFlagScope eventOff(FChangeEventEnabled, false);
  TPageBrowseNode* pageNode = newNode(TNodeType::NTPagenode, page, nullptr);
  FTree->insertTopLevelItem(0, pageNode);
  TPageViewItem* view = page->PageView->CurrentView;
  if (!view) {
    sortTree();
    return;
  }
  TPageBrowseNode* viewNode = addViewNode(pageNode, view);
  sortTree();
  if (IsFocused) focusViewNode(viewNode);
  finishViewNode(viewNode);
}

void TPageBrowseManagement::AddView(TScenePage* aPage, TPageViewItem* aView, bool IsFocused) {
  if (!aPage || !aView || !FTree) return;
  TPageBrowseNode* pageNode = nodeOf(aPage->PageBrowseNode);
  // A page that has no node in the tree gets no view node.
  if (!pageNode) return;
  TWaitCursor hourglass;
  TUpdatesOff updating(FTree);
  TFlagScope eventOff(FChangeEventEnabled, false);
  TPageBrowseNode* viewNode = addViewNode(pageNode, aView);
  sortTree();
  if (IsFocused) focusViewNode(viewNode);
  finishViewNode(viewNode);
}

// Rebuilds the tree with only the current page, unfocused, then opens it and selects its first
// view without posting a change.
void TPageBrowseManagement::InitPage() {
  if (!FTree) return;
  clearNodes();
  AddPage(false);
  QTreeWidgetItem* top = FTree->topLevelItem(0);
  if (!top) return;
  TFlagScope eventOff(FChangeEventEnabled, false);
  top->setExpanded(true);
  if (QTreeWidgetItem* first = top->child(0)) FTree->setCurrentItem(first);
}

void TPageBrowseManagement::ClearPage() {
  clearNodes();
}

void TPageBrowseManagement::DeletePage(TScenePage* aPage) {
  TPageBrowseNode* node = aPage ? nodeOf(aPage->PageBrowseNode) : nullptr;
  if (!node || !FTree) return;
  TUpdatesOff updating(FTree);
  // FCurrentNode is dropped whatever node it was, so the next change saves no outgoing view.
  FCurrentNode = nullptr;
  forgetNodesIn(node);
  aPage->PageBrowseNode = nullptr;
  // Back links from the views are cleared first; deleting the page node also deletes its children.
  for (int i = 0; i < node->childCount(); ++i)
    if (TPageBrowseNode* child = TPageBrowseNode::From(node->child(i)); child && child->Item().View)
      child->Item().View->PageBrowseNode = nullptr;
  delete node;
}

// Puts a page back with all its views. The node shown is that of the page's current view, or the
// first view in the list when none matches: with views A, B, C and current B it is B; with no
// current view it is A.
void TPageBrowseManagement::RestorePage(TScenePage* aPage) {
  if (!aPage || !FTree) return;
  TWaitCursor hourglass;
  TUpdatesOff updating(FTree);
  TFlagScope eventOff(FChangeEventEnabled, false);
  TPageBrowseNode* pageNode = newNode(TNodeType::NTPagenode, aPage, nullptr);
  FTree->insertTopLevelItem(0, pageNode);
  TPageBrowseNode* shown = nullptr;
  TPageViewList& views = aPage->PageView->FPageViewList;
  for (int v = 0; v < views.Count(); ++v) {
    TPageBrowseNode* node = addViewNode(pageNode, &views.Item(v));
    if (!shown || &views.Item(v) == aPage->PageView->CurrentView) shown = node;
  }
  sortTree();
  pageNode->setExpanded(true);
  // A page without views is only selected, with events still off.
  if (!shown) {
    FTree->setCurrentItem(pageNode);
    return;
  }
  focusViewNode(shown);
  finishViewNode(shown);
}

// A selection made by code: the tree is set quietly and TreeViewChange runs at once rather than
// through the queue.
void TPageBrowseManagement::SelectView(TPageViewItem* aView) {
  TPageBrowseNode* node = aView ? nodeOf(aView->PageBrowseNode) : nullptr;
  if (!node || !FTree) return;
  if (FTree->currentItem() != node) {
    TFlagScope eventOff(FChangeEventEnabled, false);
    FTree->setCurrentItem(node);
  }
  makeVisible(node);
  TreeViewChange(node);
}

void TPageBrowseManagement::DeleteView(TPageViewItem* aView) {
  TPageBrowseNode* node = aView ? nodeOf(aView->PageBrowseNode) : nullptr;
  if (!node || !FTree) return;
  TUpdatesOff updating(FTree);
  // As for a page: the current node is dropped, so the next change saves no outgoing view.
  FCurrentNode = nullptr;
  forgetNodesIn(node);
  aView->PageBrowseNode = nullptr;
  delete node;
}

// Rebuilds the whole tree from the manager's page list, then makes the first page in sorted order
// the designed page and shows its first view.
void TPageBrowseManagement::DeSerialize() {
  if (!FTree) return;
  TUpdatesOff updating(FTree);
  clearNodes();
  TFlagScope eventOff(FChangeEventEnabled, false);
  TScenePageList& pages = Manager.ScenePageList();
  for (int p = 0; p < pages.Count(); ++p) {
    TScenePage& page = pages.Item(p);
    TPageBrowseNode* pageNode = newNode(TNodeType::NTPagenode, &page, nullptr);
    // Each page goes in at the top; sortTree fixes the order afterwards.
    FTree->insertTopLevelItem(0, pageNode);
    TPageViewList& views = page.PageView->FPageViewList;
    for (int v = 0; v < views.Count(); ++v) addViewNode(pageNode, &views.Item(v));
  }
  sortTree();

  TPageBrowseNode* first = TPageBrowseNode::From(FTree->topLevelItem(0));
  if (!first) return;
  TScenePage* page = first->Item().Page;
  TPageBrowseNode* firstView = TPageBrowseNode::From(first->child(0));
  TPageViewItem* view = firstView ? firstView->Item().View : nullptr;
  Manager.SetCurrentDesignedPage(page);
  // A page without views still becomes the page being designed.
  page->PageView->CurrentView = view;
  page->LoadPage();
  if (view) page->PageView->ShowView(view);
  TPageBrowseNode* shown = firstView ? firstView : first;
  // FCurrentNode is set only for a view; with only a page it stays null from clearNodes.
  if (firstView) FCurrentNode = firstView;
  first->setExpanded(true);
  FTree->setCurrentItem(shown);
  emit NoteShown(GetNote(shown));
}

// ---- selection --------------------------------------------------------------

void TPageBrowseManagement::onCurrentItemChanged(QTreeWidgetItem* Current) {
  // Changes made while a TFlagScope holds the flag off stop here.
  if (!FChangeEventEnabled) return;
  if (TPageBrowseNode* node = TPageBrowseNode::From(Current)) PostNodeChange(node->NodeId());
}

void TPageBrowseManagement::PostNodeChange(std::uint64_t NodeId) {
  // Queued on this object: it is dropped if the tree goes first.
  QMetaObject::invokeMethod(
      this,
      [this, NodeId] {
        // Looked up by id because the node may be deleted before the queued call runs; an id no
        // longer found ends the call.
        TPageBrowseNode* node = FindNode(NodeId);
        if (!node) return;
        // The selection may have moved on in the meantime; it is put back on this node quietly.
        if (FTree && FTree->currentItem() != node) {
          TFlagScope eventOff(FChangeEventEnabled, false);
          FTree->setCurrentItem(node);
        }
        TreeViewChange(node);
      },
      Qt::QueuedConnection);
}

// For the whole change the cursor waits, the window does not paint, the tree takes no input and a
// TVideoPauseGuard is held on the show control; each ends when the function returns.
void TPageBrowseManagement::TreeViewChange(TPageBrowseNode* Node) {
  if (!Node) return;
  TWaitCursor hourglass;
  TUpdatesOff frozen(FTree ? FTree->window() : nullptr);
  TTreeDisabled disabled(FTree);
  TVideoPauseGuard videoPause(Manager.ShowControl());

  // The outgoing view is saved first: a view node saves its own view, a page node its page's
  // current view.
  if (FCurrentNode && Node != FCurrentNode) {
    const TPageBrowseItem& outgoing = FCurrentNode->Item();
    TPageViewItem* view = outgoing.NodeType == TNodeType::NTViewNode
                              ? outgoing.View
                              : (outgoing.Page ? outgoing.Page->PageView->CurrentView : nullptr);
    if (view) view->SaveView();
  }
  const TPageBrowseItem& item = Node->Item();
  // Only a view node changes what is shown; a page node just has its note shown.
  if (item.NodeType == TNodeType::NTViewNode && item.View && item.Page) {
    const TPageViewItem* shownBefore = Manager.CurrentShowingView;
    const int index = item.Page->Index();
    if (index >= 0) Manager.SetPage(index);
    item.Page->PageView->ShowView(item.View);
    // The media selected in the other view may not even be in this one: the
    // property panel goes back to the page, as it does on a page change.
    if (shownBefore != item.View && Manager.SelectDesignPanel) Manager.SelectDesignPanel();
    OnCurrentNodeChange(Node);
    FCurrentNode = Node;
  }
  emit NoteShown(GetNote(Node));
}

// ---- state pictures -----------------------------------------------------------

bool TPageBrowseManagement::isShowStopped() const {
  // A missing show control counts as stopped.
  IShowControlLink* show = Manager.ShowControl();
  return !show || show->PlayState() == TPlayState::Stopped;
}

void TPageBrowseManagement::OnCurrentNodeChange(TPageBrowseNode* aCurrentNode) {
  // Stopped: every mark goes. Playing: the playing mark moves from the old current node to the new
  // one, unless the show is locked to a view, whose mark then stays.
  if (isShowStopped()) {
    setState(aCurrentNode, EmptyIcoIndex);
    setState(FCurrentNode, EmptyIcoIndex);
    setState(FLockedPlayingNode, EmptyIcoIndex);
    return;
  }
  if (aCurrentNode == FCurrentNode || Manager.IsLockedPlayingView()) return;
  setState(aCurrentNode, PlayIcoIndex);
  setState(FCurrentNode, EmptyIcoIndex);
}

void TPageBrowseManagement::Play() {
  setState(FCurrentNode, PlayIcoIndex);
  makeVisible(FCurrentNode);
}

// Pausing leaves the marks as they are.
void TPageBrowseManagement::Pause() {}

void TPageBrowseManagement::Stop() {
  // A stopped show plays nothing and locks nothing: the lock mark goes too.
  setState(FLockedPlayingNode, EmptyIcoIndex);
  FLockedPlayingNode = nullptr;
  setState(FCurrentNode, EmptyIcoIndex);
}

void TPageBrowseManagement::LockPlay(TPageViewItem* aView) {
  TPageBrowseNode* node = aView ? nodeOf(aView->PageBrowseNode) : nullptr;
  if (!node) return;
  // The node is remembered, so Stop and CancelLockPlay can clear its mark.
  FLockedPlayingNode = node;
  setState(node, LockIcoIndex);
  makeVisible(node);
}

void TPageBrowseManagement::CancelLockPlay() {
  TPageBrowseNode* node = FLockedPlayingNode;
  if (!node) return;
  // The recording follows the designed view again: the unlocked view is
  // selected, so that it is the one designed and the one marked playing.
  makeVisible(node);
  if (FTree && FTree->currentItem() != node) FTree->setCurrentItem(node);
  setState(node, PlayIcoIndex);
  FLockedPlayingNode = nullptr;
}

void TPageBrowseManagement::SetMainBackgroundMusic(TPageMedia_Sound* aSound) {
  TScenePage* page = aSound ? aSound->ScenePage : nullptr;
  TPageBrowseNode* node = page ? nodeOf(page->PageBrowseNode) : nullptr;
  // The page holding the sound gets the music mark; with no page or no node, setState and
  // makeVisible receive null and do nothing.
  setState(node, MainBackgroundMusicIndex);
  makeVisible(node);
}

void TPageBrowseManagement::CancelMainBackgroundMusic(TPageMedia_Sound* aSound) {
  TScenePage* page = aSound ? aSound->ScenePage : nullptr;
  TPageBrowseNode* node = page ? nodeOf(page->PageBrowseNode) : nullptr;
  // -1 removes the state picture and leaves an empty slot.
  setState(node, -1);
  makeVisible(node);
}

// ---- queries and notes --------------------------------------------------------

std::optional<TPageBrowseItem> TPageBrowseManagement::GetCurrentBrowseItem() {
  TPageBrowseNode* node = FTree ? TPageBrowseNode::From(FTree->currentItem()) : nullptr;
  if (!node) return std::nullopt;
  return node->Item();
}

TPageBrowseNode* TPageBrowseManagement::GetCurrentPageNode() const {
  QTreeWidgetItem* selected = FTree ? FTree->currentItem() : nullptr;
  if (!selected) return nullptr;
  // A view's parent is its page: a selected view gives its page node, a selected page gives
  // itself.
  return TPageBrowseNode::From(selected->parent() ? selected->parent() : selected);
}

TPageViewItem* TPageBrowseManagement::GetCurrentPageViewItem() const {
  QTreeWidgetItem* selected = FTree ? FTree->currentItem() : nullptr;
  TPageBrowseNode* node = TPageBrowseNode::From(selected);
  // Only a child node, that is a view, gives a view.
  if (!node || !selected->parent()) return nullptr;
  return node->Item().View;
}

TPageMedia_Sound* TPageBrowseManagement::GetCurrentPageBackgroundMusic() const {
  if (!FTree) return nullptr;
  QTreeWidgetItem* selected = FTree->currentItem();
  // With nothing selected, the first top-level page is used.
  if (!selected) selected = FTree->topLevelItem(0);
  TPageBrowseNode* node = TPageBrowseNode::From(selected);
  if (!node || !node->Item().Page) return nullptr;
  return &node->Item().Page->PageMedia->FPageMedia_Sound;
}

QString TPageBrowseManagement::GetNote(const TPageBrowseNode* Node) const {
  if (!Node) return {};
  const TPageBrowseItem& item = Node->Item();
  if (item.NodeType == TNodeType::NTPagenode && item.Page) return item.Page->Note;
  if (item.NodeType == TNodeType::NTViewNode && item.View) return item.View->Note;
  return {};
}

void TPageBrowseManagement::SetNote(const QString& Note) {
  TPageBrowseNode* node = FTree ? TPageBrowseNode::From(FTree->currentItem()) : nullptr;
  if (!node) return;
  const TPageBrowseItem& item = node->Item();
  // Writes to the selected node's page or view, matching its type.
  if (item.NodeType == TNodeType::NTPagenode && item.Page)
    item.Page->Note = Note;
  else if (item.NodeType == TNodeType::NTViewNode && item.View)
    item.View->Note = Note;
}

// ---- renaming, expanding --------------------------------------------------------

void TPageBrowseManagement::EditNodeText() {
  // The only way to start editing, since the tree's edit triggers are off.
  if (FTree && FTree->currentItem()) FTree->editItem(FTree->currentItem(), 0);
}

void TPageBrowseManagement::onItemChanged(QTreeWidgetItem* Item, int Column) {
  TPageBrowseNode* node = TPageBrowseNode::From(Item);
  if (!node || Column != 0) return;
  // Pictures change items too; only a new text is a rename.
  const QString text = node->text(0);
  const TPageBrowseItem item = node->Item();
  bool renamed = false;
  QString oldName;
  // Example: a page renamed from "A" to "B" stores "B" and passes "A" as oldName; the same text
  // again is no rename.
  if (item.NodeType == TNodeType::NTPagenode && item.Page && item.Page->PageName != text) {
    oldName = item.Page->PageName;
    item.Page->PageName = text;
    renamed = true;
  } else if (item.NodeType == TNodeType::NTViewNode && item.View &&
             item.View->PageViewName != text) {
    oldName = item.View->PageViewName;
    item.View->PageViewName = text;
    renamed = true;
  }
  if (!renamed) return;
  {
    // Resorting under the new name moves the item, which must post no node change.
    TFlagScope eventOff(FChangeEventEnabled, false);
    sortTree();
  }
  if (OnRenamed) OnRenamed(item, oldName, text);
}

void TPageBrowseManagement::ExpandView() {
  if (FTree) FTree->expandAll();
}

void TPageBrowseManagement::CollapseView() {
  if (FTree) FTree->collapseAll();
}

// ---- pop-up menu ------------------------------------------------------------------

void TPageBrowseManagement::OnPopupMenuPageBrowsePopup() {
  // Gathers what the menu needs to enable its items: whether a view (a child node) is selected,
  // whether the show is stopped, whether a view is locked, and whether main background music is
  // set.
  QTreeWidgetItem* selected = FTree ? FTree->currentItem() : nullptr;
  TPageBrowsePopupMenu::TFacts facts;
  facts.IsViewNodeSelected = selected && selected->parent();
  facts.IsShowStopped = isShowStopped();
  facts.IsViewLocked = Manager.IsLockedPlayingView();
  facts.HasMainBackgroundMusic = Manager.MainBackgroundMusic != nullptr;
  FPopupMenu->UpdateEnabling(facts);
}

// Design messages stay off from before the menu is updated until exec returns; the wait cursor
// lasts only while the menu is updated.
void TPageBrowseManagement::onContextMenu(const QPoint& Pos) {
  if (!FTree) return;
  {
    TWaitCursor hourglass;
    if (EnableDesignMessages) EnableDesignMessages(false);
    OnPopupMenuPageBrowsePopup();
  }
  FPopupMenu->exec(FTree->viewport()->mapToGlobal(Pos));
  if (EnableDesignMessages) EnableDesignMessages(true);
}

// Edits go through runEdit so AroundEdit can wrap them; lock and unlock use their callbacks when
// set and the manager otherwise.
void TPageBrowseManagement::connectMenu() {
  TPageBrowsePopupMenu* m = FPopupMenu.get();
  connect(m->mniExpandView, &QAction::triggered, this, [this] { Manager.ExpandView(); });
  connect(m->mniCollapseView, &QAction::triggered, this, [this] { Manager.CollapseView(); });
  connect(m->mniAddPage, &QAction::triggered, this,
          [this] { runEdit(TPageBrowseEdit::AddPage, [this] { Manager.AddPage(true); }); });
  connect(m->mniAddView, &QAction::triggered, this,
          [this] { runEdit(TPageBrowseEdit::AddView, [this] { Manager.AddView(); }); });
  connect(m->mniAddCurrentView, &QAction::triggered, this, [this] {
    runEdit(TPageBrowseEdit::AddCurrentView, [this] { Manager.AddCurrentView(); });
  });
  connect(m->mniDelete, &QAction::triggered, this, [this] { deleteSelected(); });
  connect(m->mniRename, &QAction::triggered, this, [this] { Manager.EditNodeText(); });
  connect(m->mniLockPlay, &QAction::triggered, this, [this] {
    if (OnLockPlayView)
      OnLockPlayView();
    else
      Manager.LockPlay();
  });
  connect(m->mniCancelLockPlay, &QAction::triggered, this, [this] {
    if (OnCancelLockPlayView)
      OnCancelLockPlayView();
    else
      Manager.CancelLockPlay();
  });
  connect(m->mniSetMainBackgroundMusic, &QAction::triggered, this,
          [this] { Manager.SetMainBackgroundMusic(); });
  connect(m->mniCancelMainBackgroundMusic, &QAction::triggered, this,
          [this] { Manager.CancelMainBackgroundMusic(); });
}

void TPageBrowseManagement::runEdit(TPageBrowseEdit Edit, const std::function<void()>& Run) {
  if (AroundEdit)
    AroundEdit(Edit, Run);
  else
    Run();
}

// Deleting a page asks first when AskDeletePage is set, and a refusal stops it; a view is deleted
// without asking.
void TPageBrowseManagement::deleteSelected() {
  const std::optional<TPageBrowseItem> selected = GetCurrentBrowseItem();
  if (!selected) return;
  // A page goes with all its media and views: the user says so first.
  if (selected->NodeType == TNodeType::NTPagenode && selected->Page && AskDeletePage &&
      !AskDeletePage(selected->Page->PageName))
    return;
  runEdit(TPageBrowseEdit::Delete, [this] { Manager.Delete(); });
}
