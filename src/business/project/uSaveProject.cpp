#include "business/project/uSaveProject.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "business/project/uIProjectDialogs.h"
#include "business/project/uProjectInformation.h"
#include "business/project/uProjectOperation.h"
#include "common/components/persist/uObjectWriter.h"
#include "common/consts/uPublicType.h"
#include "common/params/uSystemParameter.h"
#include "entity/programme/uScenePageManager.h"
#include "platform/paths/uAppPaths.h"

QString TSaveProject::DefaultProjectFileName() const {
  return AppPaths::ProjectsDir() + QStringLiteral("/项目1.") +
         QString::fromLatin1(csProjectExtensionName);
}

void TSaveProject::fillHeader() {
  TProjectInformation& info = *FContext.ProjectInformation;
  const TSystemParameter* settings = FContext.SystemParameter;
  info.Ver = settings && !settings->ProjectFileVer.isEmpty()
                 ? settings->ProjectFileVer
                 : QString::fromLatin1(csProjectFileVer);
  info.SoftwareVer = settings && !settings->SoftwareVer.isEmpty()
                         ? settings->SoftwareVer
                         : QString::fromLatin1(csSoftwareVer);
  info.ProjectFileName = ProjectFileName;
  if (settings) {
    info.VideoWidth = settings->VideoWidth;
    info.VideoHeight = settings->VideoHeight;
    info.DesignPanelWidth = settings->DesignPanelWidth;
    info.DesignPanelHeight = settings->DesignPanelHeight;
  }
}

QByteArray TSaveProject::WriteProjectData() {
  fillHeader();
  TScenePageManager& pages = *FContext.ScenePageManager;
  if (TScenePage* page = pages.CurrentDesignedPage)
    if (TPageViewItem* view = page->PageView->CurrentView) view->SaveView();
  TSaveProjectRoot root(FContext.ProjectInformation, &pages);
  TObjectWriter writer;
  writer.WriteRootComponent(root);
  return writer.Data();
}

bool TSaveProject::Execute(const QString& TmpProject) {
  if (ProjectFileName.trimmed().isEmpty()) {
    ProjectFileName =
        FContext.Dialogs ? FContext.Dialogs->SaveProjectFile(DefaultProjectFileName()) : QString();
    if (ProjectFileName.trimmed().isEmpty()) {
      ProjectFileName.clear();
      return false;
    }
  }
  const QByteArray data = WriteProjectData();
  const QString fileName = TmpProject.isEmpty() ? ProjectFileName : TmpProject;
  AppPaths::EnsureFolderOf(fileName);
  QSaveFile file(fileName);
  const bool written =
      file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
  if (!written) {
    if (FContext.Dialogs)
      FContext.Dialogs->ShowMessage(
          QStringLiteral("工程文件保存失败：%1").arg(QDir::toNativeSeparators(fileName)));
    return false;
  }
  if (TmpProject.isEmpty() && FContext.AddRecentProjectFile)
    FContext.AddRecentProjectFile(ProjectFileName);
  return true;
}
