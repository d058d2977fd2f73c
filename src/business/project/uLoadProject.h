#pragma once

#include <QString>

class QFile;

#include "business/project/uLoadResult.h"
#include "business/project/uProjectContext.h"

class TSaveProject;

// Reads a project file into the programme. The file is untrusted: a damaged
// stream stops the reading where it fails and keeps what came before it; a
// file that is missing, no regular file or larger than csMaxStreamBytes is
// refused before anything changes.
class TLoadProject {
 public:
  TLoadProject(const TProjectContext& aContext, TSaveProject& aSaveProject)
      : FContext(aContext), FSaveProject(aSaveProject) {}

  // Reads the file now; nothing of the programme may be running. A complete
  // load makes the file the save target (unless AsTemplate); an incomplete
  // one leaves no target, so the next save asks for a name.
  TLoadResult LoadProject(const QString& ProjectFileName, bool AsTemplate = false);

  // Whether the file can be read at all (IsRefused), without reading it.
  static TLoadResult CheckFile(const QString& ProjectFileName);
  // The message for a refused file: "工程文件不存在!" and its kin.
  static QString RefusalText(const TLoadResult& Result);

 private:
  void readFile(QFile& File, TLoadResult& Result);
  void applySizes();
  void tellUser(const TLoadResult& Result);

  const TProjectContext& FContext;
  TSaveProject& FSaveProject;
};
