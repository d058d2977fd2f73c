/*
 * Builds the pop-up menu's actions in display order, in groups split by separators, and later
 * switches some of them on or off from a TFacts snapshot. UpdateEnabling changes only the
 * add-current-view, lock and background-music actions. It never touches the other actions, so they
 * keep whatever enabled state they already have.
 */
#include "views/browse/uPageBrowsePopupMenu.h"

TPageBrowsePopupMenu::TPageBrowsePopupMenu(QWidget* parent) : QMenu(parent) {
  setObjectName(QStringLiteral("PopupMenuPageBrowse"));
  // Each action gets an object name so it can be looked up by name. The helper returns the action
  // so it can be stored in its member.
  auto add = [this](const char* caption, const char* name) {
    QAction* action = addAction(QString::fromUtf8(caption));
    action->setObjectName(QLatin1String(name));
    return action;
  };
  mniExpandView = add("展开视图", "mniExpandView");
  mniCollapseView = add("折叠视图", "mniCollapseView");
  addSeparator();
  mniAddPage = add("新建页", "mniAddPage");
  mniAddView = add("新建空白视图", "mniAddView");
  mniAddCurrentView = add("新建当前视图", "mniAddCurrentView");
  addSeparator();
  mniDelete = add("删除", "mniDelete");
  mniRename = add("重命名", "mniRename");
  addSeparator();
  mniLockPlay = add("视图锁定", "mniLockPlay");
  mniCancelLockPlay = add("取消视图锁定", "mniCancelLockPlay");
  addSeparator();
  mniSetMainBackgroundMusic = add("设置主背景音乐", "mniSetMainBackgroundMusic");
  mniCancelMainBackgroundMusic = add("取消主背景音乐", "mniCancelMainBackgroundMusic");
}

void TPageBrowsePopupMenu::UpdateEnabling(const TFacts& Facts) {
  mniAddCurrentView->setEnabled(Facts.IsViewNodeSelected);
  // While the show is stopped, neither lock command is offered, whatever the lock state. While it
  // runs, exactly one of the pair is enabled.
  if (Facts.IsShowStopped) {
    mniLockPlay->setEnabled(false);
    mniCancelLockPlay->setEnabled(false);
  } else {
    mniLockPlay->setEnabled(!Facts.IsViewLocked);
    mniCancelLockPlay->setEnabled(Facts.IsViewLocked);
  }
  // Exactly one of setting or cancelling the main background music is enabled at any time.
  mniSetMainBackgroundMusic->setEnabled(!Facts.HasMainBackgroundMusic);
  mniCancelMainBackgroundMusic->setEnabled(Facts.HasMainBackgroundMusic);
}
