#pragma once

#include "uThread.h"

#include <QString>

class TThreadInPool;

// One request to a TPoolofThreads. The pool owns a request from AddRequest on
// and frees it after it has run, or unrun when the queue is cleared.
class TThreadPoolDataObject : public TThreadWork {
 public:
  // The request's work; runs on the pool thread that took it.
  void Execute() override;
  virtual bool IsTheSame(const TThreadPoolDataObject& DataObj) const;
  virtual QString TextForLog() const;
  virtual QString InfoText() const = 0;

  // Both are set, under the pool's queue lock, when a thread takes the request.
  bool IsProcessed = false;
  TThreadInPool* ThreadInPool = nullptr;
};
