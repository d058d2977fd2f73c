/*
 * Serializes the header and the scene pages into memory through one root object. The result is
 * checked against the byte and string limits the reader accepts before TSafeFileWriter replaces
 * the file. Execute resolves the target (asking when there is none), reports failures through the
 * dialogs, and adds to the recent list only for saves to the target.
 */
#include "business/project/uSaveProject.h"

#include <QDir>
#include <QFileInfo>

#include "business/project/uIProjectDialogs.h"
#include "business/project/uProjectInformation.h"
#include "business/project/uProjectOperation.h"
#include "common/components/persist/uObjectWriter.h"
#include "common/components/uStringEx.h"
#include "common/consts/uPublicType.h"
#include "common/params/uSystemParameter.h"
#include "entity/programme/uScenePageManager.h"
#include "platform/files/uSafeFileWriter.h"
#include "platform/paths/uAppPaths.h"
#include "platform/stream/uStreamLimits.h"

QString TSaveProject::DefaultProjectFileName() const {
  return AppPaths::ProjectsDir() + QStringLiteral("/项目1.") +
         QString::fromLatin1(csProjectExtensionName);
}

// Version strings come from the settings when they are non-empty, otherwise from the built-in
// constants. Without settings, the video and panel sizes keep their current values.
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

void TSaveProject::writeProject(TObjectWriter& Writer) {
  fillHeader();
  TScenePageManager& pages = *FContext.ScenePageManager;
  // Stores the view on screen into its page first, so edits not yet stored in the page are written
  // too.
  if (TScenePage* page = pages.CurrentDesignedPage)
    if (TPageViewItem* view = page->PageView->CurrentView) view->SaveView();
  TSaveProjectRoot root(FContext.ProjectInformation, &pages);
  Writer.WriteRootComponent(root);
}

QByteArray TSaveProject::WriteProjectData() {
  TObjectWriter writer;
  writeProject(writer);
  return writer.Data();
}

QString TSaveProject::store(const QString& FileName) {
  TObjectWriter writer;
  writeProject(writer);
  const QString name = TStringEx::Printable(QDir::toNativeSeparators(FileName));
  // A file this program could not open again is no save.
  if (writer.Data().size() > csMaxStreamBytes)
    return QStringLiteral(
               "工程太大,无法保存到%1:文件将有 %2 MB,超过了 %3 MB 的上限。原来的文件没有改动。")
        .arg(name)
        .arg((writer.Data().size() + (1 << 20) - 1) >> 20)
        .arg(csMaxStreamBytes >> 20);
  if (writer.Stream().LongestString() > csMaxStringBytes)
    return QStringLiteral("工程中有一段文字超过了 %1 MB 的上限,无法保存到%2。原来的文件没有改动。")
        .arg(csMaxStringBytes >> 20)
        .arg(name);
  AppPaths::EnsureFolderOf(FileName);
  const TSafeFileWriter::TResult written = TSafeFileWriter::Write(FileName, writer.Data());
  if (written.Ok()) return {};
  // Only a failed folder sync means the new file is already in place, so this message, unlike the
  // others, does not say the old file is unchanged.
  if (written.Step == TSafeFileWriter::TStep::SyncFolder)
    return QStringLiteral("工程文件已写入%1,但无法确认已存到磁盘(%2)。").arg(name, written.Cause());
  return QStringLiteral("工程文件保存失败：%1(%2)。原来的文件没有改动。")
      .arg(name, written.Cause());
}

bool TSaveProject::Execute(const QString& TmpProject) {
  LastError.clear();
  // A whitespace-only target counts as none. After a cancel it is cleared, so no blank name is
  // left behind.
  if (ProjectFileName.trimmed().isEmpty()) {
    ProjectFileName =
        FContext.Dialogs ? FContext.Dialogs->SaveProjectFile(DefaultProjectFileName()) : QString();
    if (ProjectFileName.trimmed().isEmpty()) {
      ProjectFileName.clear();
      return false;
    }
  }
  LastError = store(TmpProject.isEmpty() ? ProjectFileName : TmpProject);
  if (!LastError.isEmpty()) {
    if (FContext.Dialogs) FContext.Dialogs->ShowError(LastError);
    return false;
  }
  // Temporary saves and failed saves never touch the recent list.
  if (TmpProject.isEmpty() && FContext.AddRecentProjectFile)
    FContext.AddRecentProjectFile(ProjectFileName);
  return true;
}
