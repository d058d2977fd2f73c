#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>

#include "common/components/persist/uPersistentCollectionOf.h"
#include "common/components/threads/uCriticalSection.h"
#include "entity/media/video/uVideoFilesListItem.h"

// A video media's play list. The player and the action panel read it while
// the list editor changes it: take Lock() around every read or change (the
// lock is re-entrant, so the steps below may be called with it held).
class TVideoFilesList : public TPersistentCollectionOf<TVideoFilesListItem> {
 public:
  explicit TVideoFilesList(const TMediaObject* aOwner = nullptr) : FOwner(aOwner) {}

  [[nodiscard]] std::unique_lock<TCriticalSection_> Lock() const {
    return std::unique_lock<TCriticalSection_>(csVideoFilesManagment);
  }

  // The entry being played; not stored.
  std::int32_t CurrentIndex = 0;

  // One new entry of MediaType per non-blank line of Text, in order.
  void SetText(const QString& Text, std::int32_t MediaType);
  // The entry's path (empty outside the list) and the current entry's.
  QString GetVideoPath(int Index) const;
  QString GetVideoPath() const;
  // The entry at CurrentIndex when valid, else the first entry, else none.
  const TVideoFilesListItem* GetCurrentItem() const;
  // Moves CurrentIndex: to the first entry; to the following one (the first
  // after the last); to the preceding one (the last before the first).
  void First();
  void Next();
  void Previous();
  // Whether the current entry is the last one (or the list is empty).
  bool IsLast() const;

 protected:
  std::unique_ptr<TVideoFilesListItem> CreateItem() override {
    return std::make_unique<TVideoFilesListItem>(FOwner);
  }

 private:
  const TMediaObject* FOwner;
  mutable TCriticalSection_ csVideoFilesManagment;
};
