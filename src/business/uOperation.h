#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "business/startup/uSystemRun.h"
#include "business/tools/uSystemDebug.h"

class ILayOutConDLL;
class IProjectDialogs;
class TDesignedObject;
class TEditMedia;
class TPageDesignLink;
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
  // The pages' way to the design panel and the library (null headless).
  std::unique_ptr<TPageDesignLink> PageDesignLink;
  std::unique_ptr<TEditMedia> EditMedia;
  // Dialogs of the project manager: windows when the main window exists,
  // standard error otherwise.
  std::unique_ptr<IProjectDialogs> ProjectDialogs;
  std::unique_ptr<TProjectManager> ProjectManager;

  // The media buttons: a new media of that class on the current page,
  // selected and shown in the property panel (see
  // TSelectMediaControl::Execute). nullptr when nothing was created.
  TDesignedObject* CreateMedia(const QString& MediaObjectClassName, std::int32_t MediaTag = 0);
};
