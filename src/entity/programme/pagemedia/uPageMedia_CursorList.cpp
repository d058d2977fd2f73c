/*
 * Builds the numbered cursor list from the folder and drives the application's override cursor
 * from it. The constructor normalises the folder path and loads. LoadCursor clears, then adds
 * Cursor1.ico, Cursor2.ico and so on until the first missing file. Items sit under FLock so render
 * threads can call GetCursorPicture. FShownCursor and FRegisteredCursors are touched by
 * ShowApplicationCursor, and Clear resets them. ShowApplicationCursor pushes one Qt override,
 * changes it in place afterwards and restores it on 0, so one push at most is outstanding.
 */
#include "entity/programme/pagemedia/uPageMedia_CursorList.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>

#include "entity/programme/pagemedia/uCursorFile.h"

TPageMedia_CursorList::TPageMedia_CursorList(const QString& aImageFolderPath)
    : ImageFolderPath(aImageFolderPath) {
  // Adds the trailing slash so file names can be appended directly, e.g. "C:/cur" becomes
  // "C:/cur/"; an empty path stays empty, which LoadCursor takes as no folder.
  if (!ImageFolderPath.isEmpty() && !ImageFolderPath.endsWith('/')) ImageFolderPath += '/';
  LoadCursor();
}

TPageMedia_CursorList::~TPageMedia_CursorList() {
  // The override is ours; leaving it would keep the cursor after we are gone.
  ShowApplicationCursor(0);
}

void TPageMedia_CursorList::LoadCursor() {
  Clear();
  if (ImageFolderPath.isEmpty()) return;
  // Example: with Cursor1.ico and Cursor2.ico present but no Cursor3.ico, n = 3 fails isFile and
  // the list holds two items; a Cursor4.ico would never be read.
  for (int n = 1;; ++n) {
    const QString path = ImageFolderPath + QStringLiteral("Cursor%1.ico").arg(n);
    if (!QFileInfo(path).isFile()) return;
    Add(path);
  }
}

int TPageMedia_CursorList::Count() const {
  std::lock_guard lock(FLock);
  return static_cast<int>(FItems.size());
}

void TPageMedia_CursorList::Add(const QString& CursorPath) {
  // The picture is loaded before the lock is taken, so reading the file does not hold up render
  // threads reading pictures.
  TItem item{CursorPath, TCursorFile::Load(CursorPath)};
  std::lock_guard lock(FLock);
  FItems.push_back(std::move(item));
}

void TPageMedia_CursorList::Clear() {
  {
    std::lock_guard lock(FLock);
    FItems.clear();
  }
  // The items are gone, so a shown override would name a number that may no longer exist;
  // restoring first keeps FShownCursor at 0. Cached QCursors are dropped too, since reloaded files
  // may differ for the same numbers.
  if (FShownCursor != 0) ShowApplicationCursor(0);
  FRegisteredCursors.clear();
}

QString TPageMedia_CursorList::GetFilePath(int Index) const {
  QString path;
  {
    std::lock_guard lock(FLock);
    if (Index < 0 || Index >= static_cast<int>(FItems.size())) return {};
    path = FItems[Index].CursorPath;
  }
  if (path.trimmed().isEmpty() || !QFileInfo(path).isFile()) return {};
  return path;
}

int TPageMedia_CursorList::GetCurrentCursor(int Index) const {
  // Example: with 3 cursors, 2 gives 2, while 0 or 5 give 1; an empty list also gives 1.
  return Index >= 1 && Index <= Count() ? Index : 1;
}

QString TPageMedia_CursorList::GetDisableCursorPath() const {
  return ImageFolderPath + QStringLiteral("Disable.ico");
}

TCursorPicture TPageMedia_CursorList::GetCursorPicture(int Number) const {
  std::lock_guard lock(FLock);
  // Numbers start at 1, so cursor 1 is FItems[0]; the picture is returned by value while the lock
  // is held.
  if (Number < 1 || Number > static_cast<int>(FItems.size())) return {};
  return FItems[Number - 1].Picture;
}

void TPageMedia_CursorList::ShowApplicationCursor(int Number) {
  // Without a GUI (the command line) there is no cursor to change.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  const TCursorPicture picture = GetCursorPicture(Number);
  // A number with no picture falls back to the default arrow through the 0 path below.
  if (picture.isNull()) Number = 0;
  // Asking for the cursor already shown does nothing, so no second override is pushed.
  if (Number == FShownCursor) return;
  if (Number == 0) {
    QGuiApplication::restoreOverrideCursor();
    FShownCursor = 0;
    return;
  }
  // Each number's QCursor is built once from its picture and hotspot, then reused on later shows.
  auto found = FRegisteredCursors.find(Number);
  if (found == FRegisteredCursors.end())
    found = FRegisteredCursors
                .emplace(Number, QCursor(QPixmap::fromImage(picture.Image), picture.HotSpot.x(),
                                         picture.HotSpot.y()))
                .first;
  // setOverrideCursor pushes onto Qt's override stack and changeOverrideCursor replaces its top;
  // pushing only when nothing is shown lets the single restore above undo it.
  if (FShownCursor == 0)
    QGuiApplication::setOverrideCursor(found->second);
  else
    QGuiApplication::changeOverrideCursor(found->second);
  FShownCursor = Number;
}
