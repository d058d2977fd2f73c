#pragma once

#include <QStringList>
#include <cstdint>
#include <memory>
#include <mutex>

#include "common/components/persist/uPersistentCollectionOf.h"
#include "common/components/threads/uCriticalSection.h"
#include "entity/media/backgroundmusic/uBackgroundMusicItem.h"

// A page's background-music play list. The player reads it while the UI
// edits it: take Lock() around every read or change.
class TBackgroundMusicList : public TPersistentCollectionOf<TBackgroundMusicItem> {
 public:
  explicit TBackgroundMusicList(const TMediaObject* aOwner = nullptr) : FOwner(aOwner) {}

  [[nodiscard]] std::unique_lock<TCriticalSection_> Lock() const {
    return std::unique_lock<TCriticalSection_>(csSoundFilesManagment);
  }

  // The file that plays; stored ahead of the items.
  std::int32_t CurrentIndex = 0;

  // Every operation below takes the list's lock itself.
  using TPersistentCollectionOf::Add;
  TBackgroundMusicItem& Add(const QString& SoundPath);
  // The item at Index; nullptr outside the list.
  TBackgroundMusicItem* GetItem(int Index);
  // The item at CurrentIndex; the first when CurrentIndex is outside the
  // list; nullptr for an empty list.
  TBackgroundMusicItem* GetCurrentItem();
  bool HasCurrentItem() const;
  // The path of the item at Index (or of the current item); empty when
  // there is none.
  QString GetSoundPath(int Index) const;
  QString GetSoundPath() const;
  // Move CurrentIndex and answer the new current path (empty for an empty
  // list). Next wraps from the last to the first, Previous the other way.
  QString First();
  QString Next();
  QString Previous();
  // The chosen files replace the list, in the order given; the first
  // becomes current. No files (a cancelled dialog) leave the list empty.
  void LoadSoundFiles(const QStringList& Files);
  // The paths in list order.
  QStringList Paths() const;

 protected:
  void DeclareProperties(TPropertyList& List) const override;
  std::unique_ptr<TBackgroundMusicItem> CreateItem() override {
    return std::make_unique<TBackgroundMusicItem>(FOwner);
  }

 private:
  const TMediaObject* FOwner;
  mutable TCriticalSection_ csSoundFilesManagment;
};
