#pragma once

// A programme on a design panel with the browse tree attached to a tree
// widget of its own.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTreeWidget>
#include <memory>

#include "model/ProgrammeFixture.h"
#include "views/browse/uPageBrowseManagement.h"
#include "views/browse/uPageBrowseNode.h"

namespace browsetest {

class PageBrowse : public ::testing::Test {
 protected:
  void SetUp() override {
    Browse = std::make_unique<TPageBrowseManagement>(*P.Pages, &Tree);
    P.Pages->InitPage();
    P.AttachContainers();
  }
  void TearDown() override { Browse.reset(); }

  // Runs the queued calls (message 2142 among them).
  static void Deliver() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

  TPageBrowseNode* NodeOf(TScenePage& Page) {
    return static_cast<TPageBrowseNode*>(Page.PageBrowseNode);
  }
  TPageBrowseNode* NodeOf(TPageViewItem& View) {
    return static_cast<TPageBrowseNode*>(View.PageBrowseNode);
  }
  TPageViewItem& View(int PageIndex, int ViewIndex) {
    return P.Page(PageIndex).PageView->FPageViewList.Item(ViewIndex);
  }
  // The user selects a node; the change is applied when the queue runs.
  void Select(QTreeWidgetItem* Node) {
    Tree.setCurrentItem(Node);
    Deliver();
  }
  // Every node's text, top level first, children indented by two blanks.
  QStringList Texts() {
    QStringList texts;
    for (int i = 0; i < Tree.topLevelItemCount(); ++i) {
      QTreeWidgetItem* top = Tree.topLevelItem(i);
      texts << top->text(0);
      for (int c = 0; c < top->childCount(); ++c) texts << "  " + top->child(c)->text(0);
    }
    return texts;
  }
  // Pages with these names (views "视图1" each), then the tree rebuilt as
  // after reading a project.
  void MakePages(const QStringList& Names) {
    while (P.Pages->ScenePageList().Count() < Names.size()) P.Pages->AddPage(false);
    P.AttachContainers();
    for (int i = 0; i < Names.size(); ++i) P.Page(i).PageName = Names[i];
    P.Pages->DeSerialize();
  }

  TProgrammeFixture P{true};
  QTreeWidget Tree;
  std::unique_ptr<TPageBrowseManagement> Browse;
};

}  // namespace browsetest
