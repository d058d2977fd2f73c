#pragma once

#include <QByteArray>
#include <QString>

#include "business/project/uProjectContext.h"

class TObjectWriter;

// Writes the programme to its project file. The file is replaced
// atomically: a failed or interrupted write leaves the old file as it was,
// and the user is told (IProjectDialogs::ShowError). A programme whose file
// would exceed the bounds the reader accepts is not written at all.
class TSaveProject {
 public:
  explicit TSaveProject(const TProjectContext& aContext) : FContext(aContext) {}

  // The save target; empty for a programme never saved (or one that must
  // not overwrite the file it came from).
  QString ProjectFileName;
  // "项目/项目1.cyp" in the program's data folder.
  QString DefaultProjectFileName() const;

  // Saves to TmpProject when given (the target stays), else to the target,
  // asking for one when there is none. False when nothing was written
  // (LastError then says why, unless the user cancelled).
  bool Execute(const QString& TmpProject = QString());
  QString LastError;
  // The file's bytes for the programme as it is now, with the header filled
  // for the target (also the view on screen stored first).
  QByteArray WriteProjectData();

 private:
  void fillHeader();
  void writeProject(TObjectWriter& Writer);
  // Writes the file; the message for the user when that failed.
  QString store(const QString& FileName);
  const TProjectContext& FContext;
};
