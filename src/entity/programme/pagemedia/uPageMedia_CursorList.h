#pragma once

#include <QString>
#include <QStringList>

// The presentation cursors shared by every page: "Cursor1.ico",
// "Cursor2.ico", ... in the cursor folder, numbered from 1 without gaps (the
// first missing number ends the list). Rebuilt from the folder at every
// start; projects store only the chosen number.
class TPageMedia_CursorList {
 public:
  explicit TPageMedia_CursorList(const QString& aImageFolderPath);

  // Ends with a separator.
  QString ImageFolderPath;

  void LoadCursor();
  int Count() const { return static_cast<int>(FCursorPaths.size()); }
  void Add(const QString& CursorPath) { FCursorPaths << CursorPath; }
  void Clear() { FCursorPaths.clear(); }
  // The item's path (0-based) when it is not blank and the file exists,
  // otherwise empty.
  QString GetFilePath(int Index) const;
  // Index when 1 <= Index <= Count(), otherwise 1.
  int GetCurrentCursor(int Index) const;
  QString GetDisableCursorPath() const;

 private:
  QStringList FCursorPaths;
};
