/*
 * Builds the tree's nodes with their own item type so From can recognise them, makes each node
 * renameable in place, and sorts siblings by name, ignoring letter case.
 */
#include "views/browse/uPageBrowseNode.h"

TPageBrowseNode::TPageBrowseNode(const TPageBrowseItem& aItem, std::uint64_t aNodeId)
    : QTreeWidgetItem(csUserType), FItem(aItem), FNodeId(aNodeId) {
  setFlags(flags() | Qt::ItemIsEditable);
}

bool TPageBrowseNode::operator<(const QTreeWidgetItem& Other) const {
  const int byText = text(0).compare(Other.text(0), Qt::CaseInsensitive);
  if (byText != 0) return byText < 0;
  // Equal names keep a stable, case-sensitive order.
  return text(0) < Other.text(0);
}

TPageBrowseNode* TPageBrowseNode::From(QTreeWidgetItem* Item) {
  // The type check comes before the cast, so items of any other type give nullptr instead of a
  // wrong cast.
  return Item && Item->type() == csUserType ? static_cast<TPageBrowseNode*>(Item) : nullptr;
}
