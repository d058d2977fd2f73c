/*
 * Copies at most 15 characters into a zeroed 16-byte buffer, the Linux thread name limit with its
 * terminator; "cy-SignalThread" fits with exactly 15.
 */
#include "uThreadName.h"

#include <pthread.h>

#include <cstring>

void TThreadName::SetCurrent(const char* aName) {
  char name[16] = {};
  std::strncpy(name, aName, sizeof(name) - 1);
  pthread_setname_np(pthread_self(), name);
}
