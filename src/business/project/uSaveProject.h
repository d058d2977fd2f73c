#pragma once

#include <QByteArray>
#include <QString>

#include "business/project/uProjectContext.h"

// Writes the programme to its project file. The file is replaced
// atomically: a failed or interrupted write leaves the old file as it was.
class TSaveProject {
 public:
  explicit TSaveProject(const TProjectContext& aContext) : FContext(aContext) {}

  // The save target; empty for a programme never saved (or one that must
  // not overwrite the file it came from).
  QString ProjectFileName;
  // "项目/项目1.cyp" in the program's data folder.
  QString DefaultProjectFileName() const;

  // Saves to TmpProject when given (the target stays), else to the target,
  // asking for one when there is none. False when nothing was written.
  bool Execute(const QString& TmpProject = QString());
  // The file's bytes for the programme as it is now, with the header filled
  // for the target (also the view on screen stored first).
  QByteArray WriteProjectData();

 private:
  void fillHeader();
  const TProjectContext& FContext;
};
