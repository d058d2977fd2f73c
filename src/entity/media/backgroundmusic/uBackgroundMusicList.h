#pragma once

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

 protected:
  void DeclareProperties(TPropertyList& List) const override;
  std::unique_ptr<TBackgroundMusicItem> CreateItem() override {
    return std::make_unique<TBackgroundMusicItem>(FOwner);
  }

 private:
  const TMediaObject* FOwner;
  mutable TCriticalSection_ csSoundFilesManagment;
};
