#pragma once

#include <QStringList>
#include <memory>

#include "business/startup/uSystemRun.h"
#include "business/tools/uSystemDebug.h"

class ILayOutConDLL;
class IProjectDialogs;
class TEditMedia;
class TLayOutConDLL;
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
  // The layout library, loaded and running while the main window exists
  // (null headless). Lives through _ILayOutConDLL.
  TLayOutConDLL* LayOutConDLL = nullptr;
  std::shared_ptr<ILayOutConDLL> _ILayOutConDLL;
  std::unique_ptr<TEditMedia> EditMedia;
  // Dialogs of the project manager: windows when the main window exists,
  // standard error otherwise.
  std::unique_ptr<IProjectDialogs> ProjectDialogs;
  std::unique_ptr<TProjectManager> ProjectManager;
};
