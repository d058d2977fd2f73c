#pragma once

#include "uCriticalSection.h"
#include "uOperationCommandItem.h"

#include <deque>

// An ordered list of commands with its own lock. Add and Clear take the lock
// themselves; a caller that reads items while another thread may add takes
// the list's lock around the reads (the list is a standard Lockable).
class TOperationCommandList {
 public:
  // A new item at the end. The reference stays valid until Clear.
  TOperationCommandItem& Add();
  void Clear();
  int Count() const;
  TOperationCommandItem& GetItem(int Index);
  const TOperationCommandItem& GetItem(int Index) const;

  void lock() const { FLock.lock(); }
  void unlock() const { FLock.unlock(); }
  bool try_lock() const { return FLock.try_lock(); }

 private:
  mutable TCriticalSection_ FLock;
  std::deque<TOperationCommandItem> FItems;
};
