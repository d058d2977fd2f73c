#pragma once

#include <QTreeWidgetItem>
#include <cstdint>

#include "entity/programme/uPageBrowseItem.h"

// A node of the page browse tree: a page (top level) or one of its views
// (below it). It carries what it stands for, an identity that stays unique
// for the tree's life (queued calls name nodes by it, never by address),
// and its picture and state picture indexes.
//
// A node never touches its page or view when it is deleted: the programme
// may already have freed them (a new programme clears the pages first).
class TPageBrowseNode : public QTreeWidgetItem {
 public:
  static constexpr int csUserType = QTreeWidgetItem::UserType + 1118;

  TPageBrowseNode(const TPageBrowseItem& aItem, std::uint64_t aNodeId);

  const TPageBrowseItem& Item() const { return FItem; }
  std::uint64_t NodeId() const { return FNodeId; }
  bool IsPageNode() const { return FItem.NodeType == TNodeType::NTPagenode; }
  int ImageIndex() const { return FImageIndex; }
  int StateIndex() const { return FStateIndex; }
  void SetImageIndex(int Index) { FImageIndex = Index; }
  void SetStateIndex(int Index) { FStateIndex = Index; }

  // Siblings sort by their text, ignoring letter case (so "页10" comes
  // before "页2").
  bool operator<(const QTreeWidgetItem& Other) const override;

  // The node when Item is one of ours, otherwise nullptr.
  static TPageBrowseNode* From(QTreeWidgetItem* Item);

 private:
  TPageBrowseItem FItem;
  std::uint64_t FNodeId;
  int FImageIndex = 0;
  int FStateIndex = -1;
};
