#pragma once

#include <QMenu>
#include <QPointer>
#include <memory>
class TRecentProjectManager;

// The window's menu of recent projects: newest first, "&" shown as itself,
// disabled while the list is empty; a click opens the project through the
// manager. Shows the list again whenever the manager says it changed.
class TRecentProjectMenu {
 public:
  TRecentProjectMenu(TRecentProjectManager& aManager, QMenu* aMenu);
  ~TRecentProjectMenu();
  TRecentProjectMenu(const TRecentProjectMenu&) = delete;
  TRecentProjectMenu& operator=(const TRecentProjectMenu&) = delete;

  QMenu* Menu() const { return FMenu; }
  void Rebuild();

 private:
  TRecentProjectManager& FManager;
  QPointer<QMenu> FMenu;
  // The receiver of the menu's clicks: the connections go with this object
  // even when the menu outlives it.
  std::unique_ptr<QObject> FReceiver;
};
