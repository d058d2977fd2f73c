/*
 * Wires the single programme's project lifecycle together. The constructor fills the shared
 * context that the save and load objects read, hooks the scene page manager's callbacks to this
 * object's header and settings, and builds the recent-project list over either the settings' list
 * or a private one. Loading is deferred: startLoad only checks the file, stores the read in
 * OnAllMediasStopped and asks the page manager to stop all media, so the read and OnProjectLoaded
 * happen when that callback fires. The destructor clears every callback it installed, because each
 * one captures this.
 */
#include "business/project/uProjectManager.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

#include "business/project/uIProjectDialogs.h"
#include "common/consts/uPublicType.h"
#include "common/params/uSystemParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/programme/uScenePageManager.h"
#include "platform/paths/uAppPaths.h"

namespace {

// The save button off and the hourglass on while a save runs.
class TSavingScope {
 public:
  TSavingScope(IProjectDialogs& Dialogs, const std::function<void(bool)>& SetSaveEnabled)
      : FDialogs(Dialogs), FSetSaveEnabled(SetSaveEnabled) {
    FDialogs.SetBusy(true);
    if (FSetSaveEnabled) FSetSaveEnabled(false);
  }
  // Undoes the constructor in reverse order on every exit from the save, including early returns,
  // so the button and the busy state are always restored.
  ~TSavingScope() {
    if (FSetSaveEnabled) FSetSaveEnabled(true);
    FDialogs.SetBusy(false);
  }
  TSavingScope(const TSavingScope&) = delete;
  TSavingScope& operator=(const TSavingScope&) = delete;

 private:
  IProjectDialogs& FDialogs;
  // A reference to the caller's function, not a copy, so that function must outlive the scope; the
  // manager passes its own SetSaveEnabled member, which does.
  const std::function<void(bool)>& FSetSaveEnabled;
};

}  // namespace

// Context is declared before SaveProject and LoadProject, so it already exists when they bind to
// it. Its pointers are filled in the body below, after both are built; TSaveProject keeps a
// reference to the context, so it sees these values.
TProjectManager::TProjectManager(TScenePageManager& aScenePageManager,
                                 TSystemParameter* aSystemParameter, IProjectDialogs& aDialogs)
    : SaveProject(Context),
      LoadProject(Context, SaveProject),
      FScenePageManager(aScenePageManager),
      FSystemParameter(aSystemParameter),
      FDialogs(aDialogs) {
  Context.ProjectInformation = &ProjectInformation;
  Context.ScenePageManager = &aScenePageManager;
  Context.SystemParameter = aSystemParameter;
  Context.Dialogs = &aDialogs;
  // Uses the settings' extension only when it is non-empty, otherwise the built-in constant.
  ExtensionName = aSystemParameter && !aSystemParameter->ProjectExtensionName.isEmpty()
                      ? aSystemParameter->ProjectExtensionName
                      : QString::fromLatin1(csProjectExtensionName);
  // Media convert their stored paths through the header of the file read.
  FScenePageManager.MediaObjectFactory.SetFilePathConverter(&ProjectInformation);
  // Asked for by the page manager at any time, so it reflects the header as it is now. It captures
  // this and is cleared in the destructor.
  FScenePageManager.CustomValuesCarryData = [this] {
    return ProjectInformation.CustomValuesCarryData();
  };
  // Without settings, the list lives in FOwnRecentList and the save callback reports false,
  // because only the settings can write the list.
  RecentProjectManager = std::make_unique<TRecentProjectManager>(
      FSystemParameter ? FSystemParameter->RecentProjectFileList : FOwnRecentList,
      [settings = FSystemParameter] { return settings && settings->SaveRecentProjectFileList(); });
  // Menu choices go through Load, so they get the same file check and the same media stop as any
  // other open.
  RecentProjectManager->LoadProject = [this](const QString& Name) { return Load(Name); };
  // Inside the program the recent list follows every load and save and has
  // its menu; a tool that works without the program's object tree (the
  // command line) leaves the user's list alone.
  if (Sys && Sys->FPublicObject) {
    // Left unset outside the program, so TSaveProject and loads there never touch the recent list.
    Context.AddRecentProjectFile = [this](const QString& Name) { AddRecentProjectFile(Name); };
    FLoadProjectPrompt = Sys->FPublicObject->PublicComponent->LoadProjectPrompt.get();
    // A project chosen in the menu replaces the programme: the main window
    // asks its questions first (by name, so this layer needs no window).
    QPointer<QObject> mainForm = Sys->FPublicObject->FPubParameter->_IPubConList->MainFormObject();
    // invokeMethod returns false when the form is gone (the QPointer becomes null) or has no such
    // invokable. In either case the chosen project is loaded directly.
    RecentProjectManager->OnChooseProject = [this, mainForm] {
      if (!mainForm || !QMetaObject::invokeMethod(mainForm, "OpenRecentProject"))
        RecentProjectManager->LoadCurrentProjectFile();
    };
  }
  // The flag is read on every call, not copied, so changes to the settings are seen.
  if (FSystemParameter)
    FScenePageManager.IsLoadingProject = [settings = FSystemParameter] {
      return settings->IsLoadingProject;
    };
}

// Clears OnAllMediasStopped as well, so a load still waiting for the media to stop cannot run on a
// destroyed manager.
TProjectManager::~TProjectManager() {
  FScenePageManager.MediaObjectFactory.SetFilePathConverter(nullptr);
  FScenePageManager.CustomValuesCarryData = nullptr;
  FScenePageManager.IsLoadingProject = nullptr;
  FScenePageManager.OnAllMediasStopped = nullptr;
}

// AddProjectFile returns false when the list could not be written; the settings' last save error,
// if there are settings, goes into the message. The menu is refreshed in both cases.
void TProjectManager::AddRecentProjectFile(const QString& ProjectFileName) {
  if (!RecentProjectManager->AddProjectFile(ProjectFileName))
    FDialogs.ShowError(QStringLiteral("最近打开的工程列表无法保存到 Config.ini:%1。")
                           .arg(FSystemParameter ? FSystemParameter->LastSaveError : QString()));
  RecentProjectManager->UpdateRecentMenu();
}

void TProjectManager::UpdateRecentMenu() {
  RecentProjectManager->UpdateRecentMenu();
}

bool TProjectManager::LoadCurrentRecentProjectFile() {
  return RecentProjectManager->LoadCurrentProjectFile();
}

QString TProjectManager::MyVideoProjectFileName() {
  return AppPaths::ShippedDataDir() + QStringLiteral("/项目/我的视频/我的视频.cyp");
}

// The order matters here: settings are reloaded and reset to defaults, the save target is dropped,
// the PrepareLoad hook runs, and only then are the header and the pages cleared, all under the
// sample lock.
void TProjectManager::New() {
  TSampleLockGuard sampleLock(FScenePageManager.ShowControl());
  FDialogs.SetBusy(true);
  if (FSystemParameter) {
    FSystemParameter->Load();
    FSystemParameter->DefaultSet();
  }
  SetSaveProject(QString());
  if (Context.PrepareLoad) Context.PrepareLoad();
  ProjectInformation.Reset();
  FScenePageManager.ClearPage();
  FDialogs.SetBusy(false);
}

bool TProjectManager::Load(const QString& Name) {
  return startLoad(Name, false);
}

bool TProjectManager::LoadMyVideoProject() {
  return startLoad(MyVideoProjectFileName(), true);
}

bool TProjectManager::startLoad(const QString& Name, bool AsTemplate) {
  TSampleLockGuard sampleLock(FScenePageManager.ShowControl());
  // A blank or whitespace-only Name means the dialog is asked.
  const bool asked = Name.trimmed().isEmpty();
  QString fileName = asked ? FDialogs.OpenProjectFile() : Name;
  // A user who cancels the open dialog chose nothing: that is no missing
  // file, and nothing is said.
  if (asked && fileName.trimmed().isEmpty()) return false;
  // A refused file is reported with its text, and nothing is stopped.
  const TLoadResult usable = TLoadProject::CheckFile(fileName);
  if (usable.IsRefused()) {
    FDialogs.ShowMessage(TLoadProject::RefusalText(usable));
    return false;
  }
  // Captures the name and flag by value because the callback runs after startLoad has returned.
  // Setting it again replaces any load that was still pending.
  FScenePageManager.OnAllMediasStopped = [this, fileName, AsTemplate] {
    if (FLoadProjectPrompt) FLoadProjectPrompt->Init();
    LastLoadResult = LoadProject.LoadProject(fileName, AsTemplate);
    if (FLoadProjectPrompt) FLoadProjectPrompt->Execute();
    if (OnProjectLoaded) OnProjectLoaded(LastLoadResult);
  };
  // True from here only means the load was started; the outcome arrives later in LastLoadResult
  // and OnProjectLoaded.
  FScenePageManager.SafeStopAllMedia(false);
  return true;
}

bool TProjectManager::save() {
  TSavingScope saving(FDialogs, SetSaveEnabled);
  // Two saves in one tick of the file clock look alike on disk: read anew.
  FSavedFile = {};
  return SaveProject.Execute();
}

bool TProjectManager::Save() {
  TSampleLockGuard sampleLock(FScenePageManager.ShowControl());
  return save();
}

bool TProjectManager::SaveAs() {
  TSampleLockGuard sampleLock(FScenePageManager.ShowControl());
  // With the target cleared, Execute asks for a name. If the user cancels, the programme is left
  // with no target at all.
  SetSaveProject(QString());
  return save();
}

bool TProjectManager::SaveTmpProject(const QString& TmpProject) {
  TSampleLockGuard sampleLock(FScenePageManager.ShowControl());
  TSavingScope saving(FDialogs, SetSaveEnabled);
  // Execute still asks for a target first when there is none, even though it writes to TmpProject.
  return SaveProject.Execute(TmpProject);
}

bool TProjectManager::IsNeedSavingProject() {
  TSampleLockGuard sampleLock(FScenePageManager.ShowControl());
  const QString target = SaveProject.ProjectFileName;
  if (!target.trimmed().isEmpty()) {
    const QFileInfo info(target);
    // A target that does not exist as a file always counts as unsaved.
    if (!info.isFile()) return true;
    // The window asks every second: the file is read again only when it
    // changed on disk.
    if (info.absoluteFilePath() != FSavedFile.Path || info.size() != FSavedFile.Size ||
        info.lastModified() != FSavedFile.Modified) {
      QFile file(target);
      // An unreadable file counts as unsaved, and the cache is left as it was, so the next call
      // tries to read it again.
      if (!file.open(QIODevice::ReadOnly)) return true;
      FSavedFile = {info.absoluteFilePath(), info.size(), info.lastModified(), file.readAll()};
    }
    // Serializes the programme afresh on each call. This refills the header and stores the current
    // view into its page, just as a real save does.
    return FSavedFile.Bytes != SaveProject.WriteProjectData();
  }
  // Without a target: two or more pages always count as unsaved, a single page counts only when it
  // holds designed objects, and no pages means nothing to save.
  const TScenePageList& pages = FScenePageManager.ScenePageList();
  if (pages.Count() >= 2) return true;
  return pages.Count() == 1 && pages.Item(0).FDesignedObjectList->Count() > 0;
}
