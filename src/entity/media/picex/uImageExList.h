#pragma once

#include <memory>
#include <mutex>

#include "common/components/persist/uPersistentCollectionOf.h"
#include "common/components/threads/uCriticalSection.h"
#include "entity/media/picex/uImageExItem.h"

// A slideshow's pictures in showing order. The image browse bar's worker
// reads it while the UI edits it: take Lock() around every read or change.
class TImageExList : public TPersistentCollectionOf<TImageExItem> {
 public:
  explicit TImageExList(const TMediaObject* aOwner = nullptr) : FOwner(aOwner) {}

  [[nodiscard]] std::unique_lock<TCriticalSection_> Lock() const {
    return std::unique_lock<TCriticalSection_>(FLock);
  }

 protected:
  std::unique_ptr<TImageExItem> CreateItem() override {
    return std::make_unique<TImageExItem>(FOwner);
  }

 private:
  const TMediaObject* FOwner;
  mutable TCriticalSection_ FLock;
};
