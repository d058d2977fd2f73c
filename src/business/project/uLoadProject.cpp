#include "business/project/uLoadProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "business/project/uIProjectDialogs.h"
#include "business/project/uProjectInformation.h"
#include "business/project/uProjectOperation.h"
#include "business/project/uSaveProject.h"
#include "common/components/persist/uObjectReader.h"
#include "common/consts/uPublicType.h"
#include "common/params/uSystemParameter.h"
#include "entity/programme/uScenePageManager.h"
#include "platform/stream/uStreamLimits.h"

namespace {

// Marks the settings as loading for as long as it lives, and undoes every
// switch of the load even when reading raises.
class TLoadingScope {
 public:
  explicit TLoadingScope(const TProjectContext& Context) : FContext(Context) {
    if (FContext.Dialogs) FContext.Dialogs->SetBusy(true);
    if (FContext.SetHandleMessages) FContext.SetHandleMessages(false);
    if (TSystemParameter* settings = FContext.SystemParameter) {
      if (settings->hFinshLoadProject) settings->hFinshLoadProject->ResetEvent();
      settings->IsLoadingProject = true;
    }
  }
  ~TLoadingScope() {
    if (FContext.SetHandleMessages) FContext.SetHandleMessages(true);
    if (TSystemParameter* settings = FContext.SystemParameter) {
      settings->IsLoadingProject = false;
      if (settings->hFinshLoadProject) settings->hFinshLoadProject->SetEvent();
    }
    if (FContext.Dialogs) FContext.Dialogs->SetBusy(false);
  }
  TLoadingScope(const TLoadingScope&) = delete;
  TLoadingScope& operator=(const TLoadingScope&) = delete;

 private:
  const TProjectContext& FContext;
};

const QString csNewerVersionHint =
    QStringLiteral("无法打开高版本的工程文件,需下载并安装更高版本应用软件!");

}  // namespace

TLoadResult TLoadProject::CheckFile(const QString& ProjectFileName) {
  TLoadResult result;
  const QFileInfo info(ProjectFileName);
  if (ProjectFileName.trimmed().isEmpty() || !info.exists())
    result.FileMissing = true;
  else if (!info.isFile())
    result.NotRegularFile = true;
  else if ((result.FileSize = info.size()) > csMaxStreamBytes)
    result.TooLarge = true;
  return result;
}

QString TLoadProject::RefusalText(const TLoadResult& Result) {
  if (Result.NotRegularFile) return QStringLiteral("工程文件不是普通文件!");
  if (Result.TooLarge)
    return QStringLiteral("工程文件太大(%1 MB),超过了 %2 MB 的上限,无法打开!")
        .arg((Result.FileSize + (1 << 20) - 1) >> 20)
        .arg(csMaxStreamBytes >> 20);
  return QStringLiteral("工程文件不存在!");
}

TLoadResult TLoadProject::LoadProject(const QString& ProjectFileName, bool AsTemplate) {
  TLoadResult result = CheckFile(ProjectFileName);
  // A file that cannot be used changes nothing: the programme stays.
  QFile file(ProjectFileName);
  if (!result.IsRefused() && !file.open(QIODevice::ReadOnly)) result.FileMissing = true;
  if (result.IsRefused()) {
    if (FContext.Dialogs) FContext.Dialogs->ShowMessage(RefusalText(result));
    return result;
  }
  TScenePageManager& pages = *FContext.ScenePageManager;
  TProjectInformation& info = *FContext.ProjectInformation;
  {
    TSampleLockGuard sampleLock(pages.ShowControl());
    TLoadingScope loading(FContext);

    info.Reset();
    // Stored paths are moved relative to this, so it must be a clean,
    // absolute path even when the caller named the file relatively.
    info.CurrentProjectFileName = QDir::cleanPath(QFileInfo(ProjectFileName).absoluteFilePath());
    if (FContext.PrepareLoad) FContext.PrepareLoad();
    // The file replaces the programme, whatever it holds.
    pages.ScenePageList().Clear();
    pages.ForgetViews(nullptr, nullptr);
    pages.CurrentDesignedPage = nullptr;
    pages.CustomValuesCarryData = [&info] { return info.CustomValuesCarryData(); };

    readFile(file, result);

    result.UnknownClasses = pages.ClearDeSerializeErroObject();
    if (pages.ScenePageList().Count() == 0)
      pages.InitPage();
    else if (pages.ScenePageList().IndexOf(pages.CurrentDesignedPage) < 0)
      pages.DeSerialize();
    if (pages.SelectDesignPanel) pages.SelectDesignPanel();
    if (IShowControlLink* show = pages.ShowControl()) show->SetCurrentPage();

    result.FileVersion = info.Ver;
    const auto version = info.VersionNumber();
    result.NewerVersion = version && *version > QString::fromLatin1(csProjectFileVer).toDouble();

    // Kept whole: a name relative to where the program started would be
    // stored in the file and the recent list, and mean another file later.
    const QString absolute = QDir::cleanPath(QFileInfo(ProjectFileName).absoluteFilePath());
    FSaveProject.ProjectFileName = result.IsComplete() && !AsTemplate ? absolute : QString();
    applySizes();
  }
  // Outside the load: writing the list may fail and be told in a window.
  if (!FSaveProject.ProjectFileName.isEmpty() && FContext.AddRecentProjectFile)
    FContext.AddRecentProjectFile(FSaveProject.ProjectFileName);
  tellUser(result);
  return result;
}

void TLoadProject::readFile(QFile& file, TLoadResult& Result) {
  Result.Read = true;
  // The file may have grown since it was measured.
  const QByteArray data = file.read(csMaxStreamBytes + 1);
  if (data.size() > csMaxStreamBytes) {
    Result.Damaged = true;
    Result.DamageOffset = csMaxStreamBytes;
    Result.DamageReason =
        QStringLiteral("file grew beyond %1 MiB while it was read").arg(csMaxStreamBytes >> 20);
    return;
  }
  TLoadProjectRoot root(FContext.ProjectInformation, FContext.ScenePageManager);
  TObjectReader reader(data);
  try {
    reader.ReadRootComponent(root);
    // The programme ends the file: bytes after it are a programme cut short
    // by an end marker in the wrong place, or something else entirely.
    if (const std::int64_t left = reader.Stream().BytesLeft())
      reader.Stream().Fail(std::to_string(left) + (left == 1 ? " byte follows" : " bytes follow") +
                           " the end of the programme");
  } catch (const EComponentStreamError& e) {
    Result.Damaged = true;
    Result.LimitExceeded = e.IsLimit();
    Result.DamageOffset = e.Offset();
    Result.DamageReason = QString::fromStdString(e.Reason());
  }
  for (const TStreamWarning& w : reader.Warnings())
    Result.Warnings << QString::fromStdString(w.Text());
}

void TLoadProject::applySizes() {
  TSystemParameter* settings = FContext.SystemParameter;
  if (!settings) return;
  const TProjectInformation& info = *FContext.ProjectInformation;
  if (info.VideoWidth > 0) settings->VideoWidth = info.VideoWidth;
  if (info.VideoHeight > 0) settings->VideoHeight = info.VideoHeight;
  const auto version = info.VersionNumber();
  const bool storesPanelSize = version && *version > 1.2 && info.DesignPanelWidth >= 1;
  if (storesPanelSize && info.DesignPanelHeight >= 1) {
    settings->DesignPanelWidth = info.DesignPanelWidth;
    settings->DesignPanelHeight = info.DesignPanelHeight;
  } else if (FContext.ComputeOldViewSize) {
    const TRect r = FContext.ComputeOldViewSize();
    if (r.Right - r.Left > 0 && r.Bottom - r.Top > 0) {
      settings->DesignPanelWidth = r.Right - r.Left;
      settings->DesignPanelHeight = r.Bottom - r.Top;
    }
  }
  settings->DefaultSet();
}

void TLoadProject::tellUser(const TLoadResult& Result) {
  IProjectDialogs* dialogs = FContext.Dialogs;
  if (!dialogs) return;
  if (Result.NewerVersion) dialogs->OutHint(csNewerVersionHint);
  if (Result.LimitExceeded)
    dialogs->OutHint(QStringLiteral("工程文件中有一段文字超过了 %1 MB 的上限,只读入了它之前的部分;"
                                    "保存时请另选文件名,以免覆盖原文件。")
                         .arg(csMaxStringBytes >> 20));
  else if (Result.Damaged || !Result.UnknownClasses.isEmpty())
    dialogs->OutHint(
        QStringLiteral("工程文件已损坏或含有本软件不认识的媒体,只读入了能识别的部分;"
                       "保存时请另选文件名,以免覆盖原文件。"));
}
