#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// A component stream that cannot be read further: truncated, damaged, nested
// too deeply, or holding a byte that is no value tag. Offset is the position
// in the stream where reading failed.
class EComponentStreamError : public std::runtime_error {
 public:
  EComponentStreamError(std::int64_t Offset, std::string Reason);

  std::int64_t Offset() const { return FOffset; }
  const std::string& Reason() const { return FReason; }

 private:
  std::int64_t FOffset;
  std::string FReason;
};
