/*
 * Implements the play list's navigation and loading on top of the persistent collection, with
 * every operation under the list's own lock. CurrentIndex is stored ahead of the items and may lie
 * outside the list; readers then fall back to the first item.
 */
#include "entity/media/backgroundmusic/uBackgroundMusicList.h"

#include "common/components/persist/uPropertyList.h"

void TBackgroundMusicList::DeclareProperties(TPropertyList& List) const {
  TPersistentCollectionOf::DeclareProperties(List);
  List.Integer("CurrentIndex", &TBackgroundMusicList::CurrentIndex);
}

TBackgroundMusicItem& TBackgroundMusicList::Add(const QString& SoundPath) {
  auto guard = Lock();
  TBackgroundMusicItem& item = TPersistentCollectionOf::Add();
  item.SoundPath = SoundPath;
  return item;
}

TBackgroundMusicItem* TBackgroundMusicList::GetItem(int Index) {
  auto guard = Lock();
  return Index >= 0 && Index < Count() ? &Item(Index) : nullptr;
}

TBackgroundMusicItem* TBackgroundMusicList::GetCurrentItem() {
  auto guard = Lock();
  if (Count() == 0) return nullptr;
  // CurrentIndex 7 in a three-item list answers item 0 and leaves CurrentIndex at 7.
  return CurrentIndex >= 0 && CurrentIndex < Count() ? &Item(CurrentIndex) : &Item(0);
}

bool TBackgroundMusicList::HasCurrentItem() const {
  auto guard = Lock();
  return Count() > 0;
}

QString TBackgroundMusicList::GetSoundPath(int Index) const {
  auto guard = Lock();
  return Index >= 0 && Index < Count() ? Item(Index).SoundPath : QString();
}

QString TBackgroundMusicList::GetSoundPath() const {
  auto guard = Lock();
  if (Count() == 0) return {};
  return GetSoundPath(CurrentIndex >= 0 && CurrentIndex < Count() ? CurrentIndex : 0);
}

QString TBackgroundMusicList::First() {
  auto guard = Lock();
  if (Count() == 0) return {};
  CurrentIndex = 0;
  return GetSoundPath(CurrentIndex);
}

QString TBackgroundMusicList::Next() {
  auto guard = Lock();
  // Going past the end wraps to 0: with three items, index 2 becomes 0, and an out-of-range index
  // such as -5 also restarts at 0.
  if (CurrentIndex + 1 >= 0 && CurrentIndex + 1 < Count())
    ++CurrentIndex;
  else if (Count() > 0)
    CurrentIndex = 0;
  return GetSoundPath();
}

QString TBackgroundMusicList::Previous() {
  auto guard = Lock();
  // With three items, index 0 wraps to 2; an empty list leaves CurrentIndex unchanged and answers
  // an empty path.
  if (CurrentIndex - 1 >= 0 && CurrentIndex - 1 < Count())
    --CurrentIndex;
  else if (Count() > 0)
    CurrentIndex = Count() - 1;
  return GetSoundPath();
}

void TBackgroundMusicList::LoadSoundFiles(const QStringList& Files) {
  auto guard = Lock();
  // CurrentIndex is reset before the list is cleared, so even an empty file list leaves index 0 as
  // the start.
  CurrentIndex = 0;
  Clear();
  for (const QString& file : Files) Add(file);
}

QStringList TBackgroundMusicList::Paths() const {
  auto guard = Lock();
  QStringList paths;
  for (int i = 0; i < Count(); ++i) paths << Item(i).SoundPath;
  return paths;
}
