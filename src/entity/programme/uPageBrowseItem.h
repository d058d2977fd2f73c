#pragma once

class TScenePage;
class TPageViewItem;

enum class TNodeType { NTPagenode, NTViewNode };

// What a node of the page browse tree stands for: a page, or a view of a page.
struct TPageBrowseItem {
  TNodeType NodeType = TNodeType::NTPagenode;
  TScenePage* Page = nullptr;
  TPageViewItem* View = nullptr;  // only for a view node
};
