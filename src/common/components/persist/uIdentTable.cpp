/*
 * Implements the name tables as linear scans over an entry vector kept in insertion order. Names
 * are compared without regard to case, but only ASCII letters are folded.
 */
#include "common/components/persist/uIdentTable.h"

bool SameIdent(std::string_view A, std::string_view B) {
  // Names of different lengths can never match, and the check lets the loop index both views with
  // the same position.
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i) {
    // Only A–Z are folded, so any other byte, including each byte of a multi-byte UTF-8 name, must
    // match exactly.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(A[i]) != lower(B[i])) return false;
  }
  return true;
}

TIdentTable::TIdentTable(std::initializer_list<TEntry> Entries) : FEntries(Entries) {}

TIdentTable TIdentTable::FromNames(std::initializer_list<const char*> Names) {
  TIdentTable table;
  std::int32_t ordinal = 0;
  for (const char* name : Names) table.FEntries.push_back({ordinal++, name});
  return table;
}

std::optional<std::string> TIdentTable::IntToIdent(std::int32_t Value) const {
  for (const TEntry& entry : FEntries)
    if (entry.Value == Value) return entry.Name;
  return std::nullopt;
}

std::optional<std::int32_t> TIdentTable::IdentToInt(std::string_view Name) const {
  for (const TEntry& entry : FEntries)
    if (SameIdent(entry.Name, Name)) return entry.Value;
  return std::nullopt;
}
