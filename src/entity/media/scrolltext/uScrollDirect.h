#pragma once

#include <cstdint>

#include "common/components/persist/uIdentTable.h"

// The way a scrolling text moves, stored by name ("sdLeft").
enum TScrollDirect : std::int32_t { sdLeft, sdRight, sdUp, sdDown };

inline const TIdentTable& ScrollDirectIdents() {
  static const TIdentTable table = TIdentTable::FromNames({"sdLeft", "sdRight", "sdUp", "sdDown"});
  return table;
}
