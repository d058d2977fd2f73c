#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

#include "business/project/uLoadProject.h"
#include "business/project/uProjectContext.h"
#include "business/project/uProjectInformation.h"
#include "business/project/uRecentProjectManager.h"
#include "business/project/uSaveProject.h"

class IProjectDialogs;
class TLoadProjectPrompt;
class TScenePageManager;
class TSystemParameter;

// New, open, save, save-as and "is there anything to save" for the one
// programme of the run. Structural work holds the show control's sample
// lock; opening first stops every media of the current programme and reads
// the file once all have stopped.
class TProjectManager {
 public:
  TProjectManager(TScenePageManager& aScenePageManager, TSystemParameter* aSystemParameter,
                  IProjectDialogs& aDialogs);
  ~TProjectManager();
  TProjectManager(const TProjectManager&) = delete;
  TProjectManager& operator=(const TProjectManager&) = delete;

  TProjectInformation ProjectInformation;
  TProjectContext Context;
  TSaveProject SaveProject;
  TLoadProject LoadProject;
  QString ExtensionName;
  // The settings' recent-project list and its menu.
  std::unique_ptr<TRecentProjectManager> RecentProjectManager;

  // The template of the user's own videos, shipped with the program.
  static QString MyVideoProjectFileName();

  // A new programme without a save target.
  void New();
  // Opens a project (asks for one when Name is empty). False when there is
  // none to open: "工程文件不存在!" for a missing file, nothing said when the
  // user cancelled the dialog; otherwise the media are stopped and the
  // file is read when they have, OnProjectLoaded then reporting.
  bool Load(const QString& Name);
  // Opens the template; it never becomes the save target.
  bool LoadMyVideoProject();
  TLoadResult LastLoadResult;
  std::function<void(const TLoadResult&)> OnProjectLoaded;

  // Saves to the target, asking for one when there is none.
  bool Save();
  // Forgets the target and saves under a name asked from the user.
  bool SaveAs();
  // Writes the project to TmpProject; target and recent list stay.
  bool SaveTmpProject(const QString& TmpProject);
  // Whether the programme differs from its file (compared in memory; no
  // file is written), or, without a target, whether it holds anything.
  bool IsNeedSavingProject();
  void SetSaveProject(const QString& FileProjectFileName) {
    SaveProject.ProjectFileName = FileProjectFileName;
  }
  QString ProjectFileName() const { return SaveProject.ProjectFileName; }

  void AddRecentProjectFile(const QString& ProjectFileName);
  void UpdateRecentMenu();
  // Opens the recent project chosen in the menu.
  bool LoadCurrentRecentProjectFile();

  // The save button is off while a save runs.
  std::function<void(bool)> SetSaveEnabled;

 private:
  bool save();
  bool startLoad(const QString& Name, bool AsTemplate);

  TScenePageManager& FScenePageManager;
  TSystemParameter* FSystemParameter;
  IProjectDialogs& FDialogs;
  // The recent list when there are no settings (command line, tests).
  QStringList FOwnRecentList;
  // The program's load warnings; null outside the program.
  TLoadProjectPrompt* FLoadProjectPrompt = nullptr;
  // The project file as last read for the unsaved-changes test.
  struct TSavedFile {
    QString Path;
    qint64 Size = -1;
    QDateTime Modified;
    QByteArray Bytes;
  } FSavedFile;
};
