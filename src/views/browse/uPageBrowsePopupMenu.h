#pragma once

#include <QMenu>

// The page browse tree's pop-up menu. Which commands are available depends
// only on the facts passed to UpdateEnabling, so the table can be checked
// without a tree.
class TPageBrowsePopupMenu : public QMenu {
  Q_OBJECT
 public:
  explicit TPageBrowsePopupMenu(QWidget* parent = nullptr);

  struct TFacts {
    bool IsViewNodeSelected = false;  // a node below the top level
    bool IsShowStopped = true;
    bool IsViewLocked = false;
    bool HasMainBackgroundMusic = false;
  };
  void UpdateEnabling(const TFacts& Facts);

  QAction* mniExpandView;
  QAction* mniCollapseView;
  QAction* mniAddPage;
  QAction* mniAddView;
  QAction* mniAddCurrentView;
  QAction* mniDelete;
  QAction* mniRename;
  QAction* mniLockPlay;
  QAction* mniCancelLockPlay;
  QAction* mniSetMainBackgroundMusic;
  QAction* mniCancelMainBackgroundMusic;
};
