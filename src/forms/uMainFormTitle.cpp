/*
 * Keeps the main window's title current: a child QObject of the window that polls every CheckMs
 * through FTimer. Refresh reads the project file name and its unsaved state and sets the title
 * only when it changed.
 */
#include "forms/uMainFormTitle.h"

#include <QFileInfo>

#include "business/guiop/uIShowCommands.h"
#include "business/project/uProjectManager.h"
#include "business/uOperation.h"
#include "common/uSystem.h"
#include "forms/uMainfrm.h"

TMainFormTitle::TMainFormTitle(TMainForm& aForm) : QObject(&aForm), FForm(aForm) {
  connect(&FTimer, &QTimer::timeout, this, [this] { Refresh(); });
  FTimer.start(CheckMs);
  Refresh();
}

// completeBaseName keeps everything before the last dot: "/p/My.video.prj", unsaved, gives
// "My.video* - Cadmyra". A blank name gives "未命名工程* - Cadmyra", or just "Cadmyra" when saved.
QString TMainFormTitle::Title(const QString& ProjectFile, bool Unsaved) {
  const QString mark = Unsaved ? QStringLiteral("*") : QString();
  if (ProjectFile.trimmed().isEmpty())
    return Unsaved ? QStringLiteral("未命名工程*") + QStringLiteral(" - Cadmyra")
                   : QStringLiteral("Cadmyra");
  return QFileInfo(ProjectFile).completeBaseName() + mark + QStringLiteral(" - Cadmyra");
}

void TMainFormTitle::Refresh() {
  TProjectManager* projects =
      Sys && Sys->FOperationObject ? Sys->FOperationObject->ProjectManager.get() : nullptr;
  if (!projects) return;
  const IShowCommands* show = FForm.ShowCommands();
  // The unsaved state is read only when no show runs; otherwise FUnsaved keeps its last value.
  if (!show || show->PlayState() == TPlayState::Stopped) FUnsaved = projects->IsNeedSavingProject();
  const QString title = Title(projects->ProjectFileName(), FUnsaved);
  // Setting the title only on change avoids a title update every second.
  if (FForm.windowTitle() != title) FForm.setWindowTitle(title);
}
