#include "entity/programme/pagemedia/uPageMedia_CursorList.h"

#include <QFileInfo>

TPageMedia_CursorList::TPageMedia_CursorList(const QString& aImageFolderPath)
    : ImageFolderPath(aImageFolderPath) {
  if (!ImageFolderPath.isEmpty() && !ImageFolderPath.endsWith('/')) ImageFolderPath += '/';
  LoadCursor();
}

void TPageMedia_CursorList::LoadCursor() {
  Clear();
  if (ImageFolderPath.isEmpty()) return;
  for (int n = 1;; ++n) {
    const QString path = ImageFolderPath + QStringLiteral("Cursor%1.ico").arg(n);
    if (!QFileInfo(path).isFile()) return;
    Add(path);
  }
}

QString TPageMedia_CursorList::GetFilePath(int Index) const {
  if (Index < 0 || Index >= Count()) return {};
  const QString& path = FCursorPaths.at(Index);
  if (path.trimmed().isEmpty() || !QFileInfo(path).isFile()) return {};
  return path;
}

int TPageMedia_CursorList::GetCurrentCursor(int Index) const {
  return Index >= 1 && Index <= Count() ? Index : 1;
}

QString TPageMedia_CursorList::GetDisableCursorPath() const {
  return ImageFolderPath + QStringLiteral("Disable.ico");
}
