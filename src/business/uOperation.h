#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "business/startup/uSystemRun.h"
#include "business/tools/uSystemDebug.h"

class IProjectDialogs;
class TProjectManager;
class TPlayingStateReporter;
class TRepeatLoginWatch;
class TWebService;

// The business layer: the operations of the program that need no window.
// The design panel's editing lives above it (TDesignOperation), built by the
// window.
class TOperation {
 public:
  // ProjectDialogs: the project manager's questions and notices (windows
  // when the main window exists, standard error otherwise).
  TOperation(const QStringList& arguments, std::unique_ptr<IProjectDialogs> aProjectDialogs);
  ~TOperation();
  TOperation(const TOperation&) = delete;
  TOperation& operator=(const TOperation&) = delete;

  std::unique_ptr<TSystemDebug> SystemDebug;
  std::unique_ptr<TSystemRun> SystemRun;
  std::unique_ptr<IProjectDialogs> ProjectDialogs;
  std::unique_ptr<TProjectManager> ProjectManager;
  // The service clients, made before the login by the program body, which
  // keeps them until it ends; null where there is no login (tests, CLI).
  TWebService* WebService = nullptr;
  // Whether the account logged in again elsewhere; with WebService.
  TRepeatLoginWatch* RepeatLoginWatch = nullptr;
  // Tells the service when a show has fully stopped; with WebService.
  TPlayingStateReporter* PlayingStateReporter = nullptr;
};
