/*
 * Mirrors the recent-project manager's list in a menu, rebuilt whenever the manager reports a
 * change, and sends each click back to the manager with the item's list index.
 */
#include "views/project/uRecentProjectMenu.h"

#include <QAction>
#include <QMenu>

#include "business/project/uRecentProjectManager.h"

TRecentProjectMenu::TRecentProjectMenu(TRecentProjectManager& aManager, QMenu* aMenu)
    : FManager(aManager), FMenu(aMenu), FReceiver(std::make_unique<QObject>()) {
  FManager.OnListChanged = [this] { Rebuild(); };
  Rebuild();
}

TRecentProjectMenu::~TRecentProjectMenu() {
  // Unhooks the callback so the manager no longer calls Rebuild on a destroyed object.
  FManager.OnListChanged = nullptr;
}

void TRecentProjectMenu::Rebuild() {
  if (!FMenu) return;
  FMenu->clear();
  const QStringList& list = FManager.RecentProjectFileList;
  const int count = list.size();
  // Listed from the end of the list. Example: three files put index 2 first with caption number 1,
  // and index 0 last with number 3.
  for (int i = count - 1; i >= 0; --i) {
    QAction* item = FMenu->addAction(TRecentProjectManager::MenuCaption(count - i, list.at(i)));
    item->setData(i);
    QObject::connect(item, &QAction::triggered, FReceiver.get(),
                     [this, i] { FManager.OnMenuItemClick(i); });
  }
  FMenu->setEnabled(count > 0);
}
