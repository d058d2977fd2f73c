/*
 * Keeps a current index over the list's entries and steps it with wrap-around. Each call takes the
 * list's re-entrant lock, so these calls may nest.
 */
#include "entity/media/video/uVideoFilesList.h"

#include <QStringList>

void TVideoFilesList::SetText(const QString& Text, std::int32_t MediaType) {
  auto lock = Lock();
  const QStringList lines = Text.split(QLatin1Char('\n'));
  for (const QString& line : lines) {
    const QString path = line.trimmed();
    // Blank and whitespace-only lines add nothing, and entries already in the list stay.
    if (path.isEmpty()) continue;
    TVideoFilesListItem& item = Add();
    item.VideoPath = path;
    item.MediaType = MediaType;
  }
}

QString TVideoFilesList::GetVideoPath(int Index) const {
  auto lock = Lock();
  return Index >= 0 && Index < Count() ? Item(Index).VideoPath : QString();
}

QString TVideoFilesList::GetVideoPath() const {
  auto lock = Lock();
  const TVideoFilesListItem* item = GetCurrentItem();
  return item ? item->VideoPath : QString();
}

const TVideoFilesListItem* TVideoFilesList::GetCurrentItem() const {
  auto lock = Lock();
  if (CurrentIndex >= 0 && CurrentIndex < Count()) return &Item(CurrentIndex);
  // An out-of-range index, such as 5 in a list of 3, falls back to the first entry.
  return Count() > 0 ? &Item(0) : nullptr;
}

void TVideoFilesList::First() {
  auto lock = Lock();
  CurrentIndex = 0;
}

void TVideoFilesList::Next() {
  auto lock = Lock();
  if (Count() == 0) return;
  // With 3 entries, 2 goes to 0; an index of −1 or 7 also goes to 0.
  CurrentIndex = CurrentIndex >= 0 && CurrentIndex + 1 < Count() ? CurrentIndex + 1 : 0;
}

void TVideoFilesList::Previous() {
  auto lock = Lock();
  if (Count() == 0) return;
  // With 3 entries, 0 goes to 2; an index of 7 also goes to 2.
  CurrentIndex = CurrentIndex > 0 && CurrentIndex < Count() ? CurrentIndex - 1 : Count() - 1;
}

bool TVideoFilesList::IsLast() const {
  auto lock = Lock();
  return Count() == 0 || CurrentIndex >= Count() - 1;
}
