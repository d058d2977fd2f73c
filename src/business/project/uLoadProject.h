#pragma once

#include <QString>

class QFile;

#include "business/project/uLoadResult.h"
#include "business/project/uProjectContext.h"

class TSaveProject;

// Reads a project file into the programme. The file is untrusted: a damaged
// stream stops the reading where it fails and keeps what came before it.
class TLoadProject {
 public:
  // Files larger than this are no project this program wrote.
  static constexpr qint64 csMaxProjectFileSize = 256 * 1024 * 1024;

  TLoadProject(const TProjectContext& aContext, TSaveProject& aSaveProject)
      : FContext(aContext), FSaveProject(aSaveProject) {}

  // Reads the file now; nothing of the programme may be running. A complete
  // load makes the file the save target (unless AsTemplate); an incomplete
  // one leaves no target, so the next save asks for a name.
  TLoadResult LoadProject(const QString& ProjectFileName, bool AsTemplate = false);

 private:
  void readFile(QFile& File, TLoadResult& Result);
  void applySizes();
  void tellUser(const TLoadResult& Result);

  const TProjectContext& FContext;
  TSaveProject& FSaveProject;
};
