/*
 * Assembles a window-less programme with every media kind and silent dialogs.
 */
#include "business/project/uConsoleProgramme.h"

#include "entity/media/uRegisterMediaObjectClasses.h"
#include "platform/paths/uAppPaths.h"

namespace {

TMediaObjectRegistry everyMediaKind() {
  TMediaObjectRegistry r;
  RegisterMediaObjectClasses(r);
  return r;
}

}  // namespace

// Members initialise in declaration order, so Registry and Settings exist before Pages and
// Projects use them.
TConsoleProgramme::TConsoleProgramme()
    : Registry(everyMediaKind()),
      Pages(&Registry, AppPaths::ShippedDataDir() + QStringLiteral("/Pic/Cursor/")),
      Dialogs(false),
      Projects(Pages, &Settings, Dialogs) {
  Pages.InitPage();
}
