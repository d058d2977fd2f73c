#include "uSystemRun.h"

#include "business/project/uProjectManager.h"
#include "business/uOperation.h"
#include "common/uSystem.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/uEntity.h"

TSystemRun::TSystemRun(const QStringList& arguments) : FArguments(arguments) {}

TSystemRun::TStartChoice TSystemRun::Choose(const QStringList& arguments,
                                            bool ifLoadMyVideoProject) {
  // A project named on the command line wins even over the welcome window's
  // template button: the user opened that file on purpose.
  if (!arguments.isEmpty()) return TStartChoice::OpenProject;
  if (ifLoadMyVideoProject) return TStartChoice::OpenMyVideoTemplate;
  return TStartChoice::BlankProgramme;
}

bool TSystemRun::ShowsWelcome(const QStringList& arguments, bool WelcomeSetting) {
  return WelcomeSetting && arguments.isEmpty();
}

void TSystemRun::Execute() {
  FLastChoice = Choose(FArguments, IfLoadMyVideoProjecct);
  if (!Sys || !Sys->FEntityObject || !Sys->FEntityObject->FScenePageManager) return;
  TScenePageManager& pages = *Sys->FEntityObject->FScenePageManager;
  // A blank programme first: the program always shows a page, even while a
  // project opens or when the one asked for cannot be opened.
  pages.InitPage();
  // The blank page's whiteboard is what the property panel shows first.
  if (OnFirstPage) OnFirstPage();
  TProjectManager* projects =
      Sys->FOperationObject ? Sys->FOperationObject->ProjectManager.get() : nullptr;
  if (!projects) return;
  if (FLastChoice == TStartChoice::OpenProject)
    projects->Load(FArguments.first());
  else if (FLastChoice == TStartChoice::OpenMyVideoTemplate)
    projects->LoadMyVideoProject();
}
