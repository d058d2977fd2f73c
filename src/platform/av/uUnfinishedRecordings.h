#pragma once

#include <QString>
#include <vector>

// The list of recordings being written, one small file per recording in a
// folder of the program's data: the next start of the program finds there
// every recording that never finished, wherever it was written. A
// recording lists itself when its file is made and leaves the list when the
// file is finished or removed (TRecordingFile).
class TUnfinishedRecordings {
 public:
  struct TEntry {
    QString ListFile;
    QString Temporary;  // the unfinished recording
    QString Target;     // where the finished recording belongs
  };

  // The program's own list.
  static QString DefaultFolder();
  // Lists a recording; the entry's file, or empty when it could not be
  // written (the recording goes on unlisted).
  static QString Add(const QString& folder, const QString& temporary, const QString& target);
  static void Remove(const QString& listFile);
  // The listed recordings that nobody writes any more. Entries whose file is
  // gone are dropped on the way.
  static std::vector<TEntry> Pending(const QString& folder);
};
