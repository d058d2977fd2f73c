#pragma once

#include <QStringList>
#include <memory>

#include "business/startup/uSystemRun.h"
#include "business/tools/uSystemDebug.h"

class IProjectDialogs;
class TProjectManager;

// The business layer: the operations of the program.
class TOperation {
 public:
  explicit TOperation(const QStringList& arguments);
  ~TOperation();
  TOperation(const TOperation&) = delete;
  TOperation& operator=(const TOperation&) = delete;

  std::unique_ptr<TSystemDebug> SystemDebug;
  std::unique_ptr<TSystemRun> SystemRun;
  // Dialogs of the project manager: windows when the main window exists,
  // standard error otherwise.
  std::unique_ptr<IProjectDialogs> ProjectDialogs;
  std::unique_ptr<TProjectManager> ProjectManager;
};
