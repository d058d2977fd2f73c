#pragma once

#include <cstdint>
#include <string>

// Something the object reader passed over instead of failing: an unknown
// property name, a value of the wrong kind, an unknown identifier or class.
struct TStreamWarning {
  std::int64_t Offset = 0;  // where the property or value starts
  std::string Name;         // the stored property path or class name
  std::string Reason;

  std::string Text() const {
    return Name + ": " + Reason + " (offset " + std::to_string(Offset) + ")";
  }
};
