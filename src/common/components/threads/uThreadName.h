#pragma once

// Names the calling thread (at most 15 characters show), so that debuggers,
// `top -H` and /proc/self/task/*/comm tell the kit's threads apart.
class TThreadName {
 public:
  TThreadName() = delete;
  static void SetCurrent(const char* aName);
};
