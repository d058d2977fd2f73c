#pragma once

#include <QString>
#include <functional>

#include "common/consts/uRect.h"

class IProjectDialogs;
class TProjectInformation;
class TScenePageManager;
class TSystemParameter;

// What the project writer and reader work with. The manager fills it; the
// hooks reach parts of the program that may not exist (the layout library,
// the property and action panels, the recent-project menu).
struct TProjectContext {
  TProjectInformation* ProjectInformation = nullptr;
  TScenePageManager* ScenePageManager = nullptr;
  TSystemParameter* SystemParameter = nullptr;  // may be nullptr
  IProjectDialogs* Dialogs = nullptr;

  // The design-panel size for files that do not store one (up to 1.2);
  // unset: the settings' size stays.
  std::function<TRect()> ComputeOldViewSize;
  // Before a load replaces the programme: clear the selection, the action
  // panel and the current media object.
  std::function<void()> PrepareLoad;
  // Around a load: switch the design-time message handling off and on.
  std::function<void(bool)> SetHandleMessages;
  // A project file was opened or saved.
  std::function<void(const QString&)> AddRecentProjectFile;
};
