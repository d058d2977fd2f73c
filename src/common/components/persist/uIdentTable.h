#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Symbolic names for integer values: colours ("clWhite"), font character
// sets, enumeration and set element names (value = ordinal). A value maps to
// the first entry that carries it; a name lookup ignores letter case, as the
// stream's identifiers always have.
class TIdentTable {
 public:
  struct TEntry {
    std::int32_t Value;
    std::string Name;
  };

  TIdentTable(std::initializer_list<TEntry> Entries);
  // Names by ordinal: the first name is 0, the next 1, ...
  static TIdentTable FromNames(std::initializer_list<const char*> Names);

  std::optional<std::string> IntToIdent(std::int32_t Value) const;
  std::optional<std::int32_t> IdentToInt(std::string_view Name) const;
  const std::vector<TEntry>& Entries() const { return FEntries; }

 private:
  TIdentTable() = default;
  std::vector<TEntry> FEntries;
};

bool SameIdent(std::string_view A, std::string_view B);
