#include "uSystemRun.h"

#include "common/uPublic.h"
#include "common/uSystem.h"

TSystemRun::TSystemRun(const QStringList& arguments) : FArguments(arguments) {}

TSystemRun::TStartChoice TSystemRun::Choose(const QStringList& arguments,
                                            bool ifLoadMyVideoProject) {
  // A project named on the command line wins even over the welcome window's
  // template button: the user opened that file on purpose.
  if (!arguments.isEmpty()) return TStartChoice::OpenProject;
  if (ifLoadMyVideoProject) return TStartChoice::OpenMyVideoTemplate;
  return TStartChoice::BlankProgramme;
}

void TSystemRun::Execute() {
  FLastChoice = Choose(FArguments, IfLoadMyVideoProjecct);
  if (FLastChoice == TStartChoice::BlankProgramme) return;
  // Projects cannot be opened until the project files are in place; say so
  // instead of silently showing an empty window.
  if (!Sys || !Sys->FPublicObject) return;
  const QString what =
      FLastChoice == TStartChoice::OpenProject ? FArguments.first() : QStringLiteral("我的视频");
  Sys->FPublicObject->FPubParameter->_IPubConList->OutPutStatusBarDelay(
      0, QStringLiteral("本版本尚不能打开工程：%1").arg(what), 8000);
}
