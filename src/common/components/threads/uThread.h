#pragma once

// The base of every work object: the part of a background job that a thread
// of this kit runs, one pass per call of Execute, on the worker thread.
class TThreadWork {
 public:
  TThreadWork() = default;
  TThreadWork(const TThreadWork&) = delete;
  TThreadWork& operator=(const TThreadWork&) = delete;
  virtual ~TThreadWork();

  virtual void Execute() = 0;
};
