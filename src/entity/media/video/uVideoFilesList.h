#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "common/components/persist/uPersistentCollectionOf.h"
#include "common/components/threads/uCriticalSection.h"
#include "entity/media/video/uVideoFilesListItem.h"

// A video media's play list. The player's worker reads it while the UI
// edits it: take Lock() around every read or change.
class TVideoFilesList : public TPersistentCollectionOf<TVideoFilesListItem> {
 public:
  explicit TVideoFilesList(const TMediaObject* aOwner = nullptr) : FOwner(aOwner) {}

  [[nodiscard]] std::unique_lock<TCriticalSection_> Lock() const {
    return std::unique_lock<TCriticalSection_>(csVideoFilesManagment);
  }

  // The entry being played; not stored.
  std::int32_t CurrentIndex = 0;

 protected:
  std::unique_ptr<TVideoFilesListItem> CreateItem() override {
    return std::make_unique<TVideoFilesListItem>(FOwner);
  }

 private:
  const TMediaObject* FOwner;
  mutable TCriticalSection_ csVideoFilesManagment;
};
