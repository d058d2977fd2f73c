#pragma once

#include "business/project/uConsoleProjectDialogs.h"
#include "business/project/uProjectManager.h"
#include "common/params/uSystemParameter.h"
#include "entity/designed/uMediaObjectRegistry.h"
#include "entity/programme/uScenePageManager.h"

// One programme with everything a load needs and no window, for the
// command-line tools: every media kind registered, the settings of this
// installation, a blank first page, and dialogs that ask nothing.
class TConsoleProgramme {
 public:
  TConsoleProgramme();
  TConsoleProgramme(const TConsoleProgramme&) = delete;
  TConsoleProgramme& operator=(const TConsoleProgramme&) = delete;

  TMediaObjectRegistry Registry;
  TSystemParameter Settings;
  TScenePageManager Pages;
  TConsoleProjectDialogs Dialogs;
  TProjectManager Projects;
};
