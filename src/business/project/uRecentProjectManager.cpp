/*
 * Keeps paths newest last. Adding one removes any equal entry, appends the path, trims the oldest
 * entries beyond six, and then saves through the callback.
 */
#include "business/project/uRecentProjectManager.h"

TRecentProjectManager::TRecentProjectManager(QStringList& aList, std::function<bool()> aSaveList)
    : RecentProjectFileList(aList), FSaveList(std::move(aSaveList)) {}

TRecentProjectManager::~TRecentProjectManager() = default;

bool TRecentProjectManager::IsSameEntry(const QString& A, const QString& B) {
  return A.trimmed().toUpper() == B.trimmed().toUpper();
}

QString TRecentProjectManager::MenuCaption(int Position, const QString& ProjectFileName) {
  // A single "&" in a menu caption marks the access key; a path may hold one.
  QString path = ProjectFileName;
  path.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return QString::number(Position) + QLatin1Char(' ') + path;
}

bool TRecentProjectManager::AddProjectFile(const QString& ProjectFileName) {
  DeleteRepeatedItem(ProjectFileName);
  RecentProjectFileList.append(ProjectFileName);
  KeepMaxCount();
  // An unset save callback counts as success.
  return !FSaveList || FSaveList();
}

// Walks backwards so that removeAt does not skip entries. For example, in [a, A, b], adding "a "
// removes both a and A.
void TRecentProjectManager::DeleteRepeatedItem(const QString& ProjectFileName) {
  for (int i = RecentProjectFileList.size() - 1; i >= 0; --i)
    if (IsSameEntry(RecentProjectFileList.at(i), ProjectFileName))
      RecentProjectFileList.removeAt(i);
}

void TRecentProjectManager::KeepMaxCount() {
  // Removes from the front, which holds the oldest entries.
  while (RecentProjectFileList.size() > MaxRecentProjectFileCount)
    RecentProjectFileList.removeFirst();
}

void TRecentProjectManager::UpdateRecentMenu() {
  if (OnListChanged) OnListChanged();
}

// An out-of-range Tag keeps the previous CurrentProjectFileName, and the choice still goes ahead
// with it.
void TRecentProjectManager::OnMenuItemClick(int Tag) {
  if (Tag >= 0 && Tag < RecentProjectFileList.size())
    CurrentProjectFileName = RecentProjectFileList.at(Tag);
  if (OnChooseProject)
    OnChooseProject();
  else
    LoadCurrentProjectFile();
}

bool TRecentProjectManager::LoadCurrentProjectFile() {
  return LoadProject && LoadProject(CurrentProjectFileName);
}
