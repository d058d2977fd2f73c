#pragma once

// Diagnostic switches. Nothing in the program turns IsDebug on, so every
// diagnostic path stays inactive.
class TSystemDebug {
 public:
  bool IsDebug = false;
  bool IfVideoShowSampleIndex = true;
};
