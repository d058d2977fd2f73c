#pragma once

#include <QCursor>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "entity/programme/pagemedia/uCursorPicture.h"
#include "entity/programme/pagemedia/uCursorPointerState.h"

class QAbstractButton;
class QWidget;

// The presentation cursors shared by every page: "Cursor1.ico",
// "Cursor2.ico", ... in the cursor folder, numbered from 1 without gaps (the
// first missing number ends the list). Rebuilt from the folder at every
// start; projects store only the chosen number.
//
// Besides the list it holds what all pages' cursors share on screen: the
// pointer position seen by the GUI thread, the design panel and the cursor
// button, and the application cursor while a presentation cursor is shown.
// The pictures are read by render threads; everything else belongs to the
// GUI thread.
class TPageMedia_CursorList {
 public:
  explicit TPageMedia_CursorList(const QString& aImageFolderPath);
  ~TPageMedia_CursorList();
  TPageMedia_CursorList(const TPageMedia_CursorList&) = delete;
  TPageMedia_CursorList& operator=(const TPageMedia_CursorList&) = delete;

  // Ends with a separator.
  QString ImageFolderPath;

  void LoadCursor();
  int Count() const;
  // Adds the cursor at CursorPath with its picture (null when the file is
  // not a readable icon: that number then draws nothing).
  void Add(const QString& CursorPath);
  void Clear();
  // The item's path (0-based) when it is not blank and the file exists,
  // otherwise empty.
  QString GetFilePath(int Index) const;
  // Index when 1 <= Index <= Count(), otherwise 1.
  int GetCurrentCursor(int Index) const;
  QString GetDisableCursorPath() const;
  // The picture of cursor number Number (from 1); null when there is none.
  // Any thread.
  TCursorPicture GetCursorPicture(int Number) const;

  // GUI thread only. The application cursor becomes cursor number Number
  // (0 or a number without a picture: the default arrow again).
  void ShowApplicationCursor(int Number);
  // The cursor number the application shows now, 0 for the default arrow.
  int ShownApplicationCursor() const { return FShownCursor; }

  TCursorPointerState Pointer;
  // Shows the current cursor's glyph on the window's cursor button (set by
  // the window; unset without one).
  std::function<void(const QPixmap& Glyph)> ShowCursorGlyph;

 private:
  struct TItem {
    QString CursorPath;
    TCursorPicture Picture;
  };

  mutable std::mutex FLock;  // guards FItems against render threads
  std::vector<TItem> FItems;
  std::map<int, QCursor> FRegisteredCursors;  // GUI thread, made on first use
  int FShownCursor = 0;
};
