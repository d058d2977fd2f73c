#pragma once

#include <mutex>

// The program's lock type. Re-entrant for the thread that holds it, because
// several owners call their own locked operations from inside one another.
// It is a standard Lockable: take it only through std::lock_guard,
// std::unique_lock or std::scoped_lock, never by calling lock()/unlock() by hand.
class TCriticalSection_ {
 public:
  TCriticalSection_() = default;
  TCriticalSection_(const TCriticalSection_&) = delete;
  TCriticalSection_& operator=(const TCriticalSection_&) = delete;

  void lock() { FSection.lock(); }
  void unlock() { FSection.unlock(); }
  bool try_lock() { return FSection.try_lock(); }

 private:
  std::recursive_mutex FSection;
};
