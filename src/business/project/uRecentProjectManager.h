#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The recently used projects (oldest first, newest last, at most six), which
// the window's menu offers newest first (TRecentProjectMenu). The list
// belongs to the settings and is written to Config.ini at every change.
class TRecentProjectManager {
 public:
  static constexpr int MaxRecentProjectFileCount = 6;

  // aList: the settings' list (not owned). aSaveList writes it to the
  // settings file; may be empty.
  TRecentProjectManager(QStringList& aList, std::function<bool()> aSaveList);
  ~TRecentProjectManager();
  TRecentProjectManager(const TRecentProjectManager&) = delete;
  TRecentProjectManager& operator=(const TRecentProjectManager&) = delete;

  QStringList& RecentProjectFileList;
  QString CurrentProjectFileName;
  // Opens a project (the project manager's Load).
  std::function<bool(const QString&)> LoadProject;
  // A project was chosen in the menu: the window runs its protocol for
  // "OpenRecentProject", which ends in LoadCurrentProjectFile. Unset: the
  // project opens at once.
  std::function<void()> OnChooseProject;

  // The menu shows the list again (set by the window's menu; unset without
  // one).
  std::function<void()> OnListChanged;

  // After every load and every save to the target. False when the list
  // could not be written to the settings file.
  bool AddProjectFile(const QString& ProjectFileName);
  void DeleteRepeatedItem(const QString& ProjectFileName);
  void KeepMaxCount();
  void UpdateRecentMenu();
  bool LoadCurrentProjectFile();
  // Tag: the entry's index in the list.
  void OnMenuItemClick(int Tag);

  // Entries are the same file when equal in upper case without surrounding
  // blanks.
  static bool IsSameEntry(const QString& A, const QString& B);
  // "1 " followed by the path for the newest entry; "&" shown as itself.
  static QString MenuCaption(int Position, const QString& ProjectFileName);

 private:
  std::function<bool()> FSaveList;
};
