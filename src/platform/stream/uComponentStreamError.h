#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// A component stream that cannot be read further: truncated, damaged, nested
// too deeply, holding a byte that is no value tag, or a value beyond the
// bounds of uStreamLimits.h (IsLimit). Offset is the position in the stream
// where reading failed.
class EComponentStreamError : public std::runtime_error {
 public:
  EComponentStreamError(std::int64_t Offset, std::string Reason, bool IsLimit = false);

  std::int64_t Offset() const { return FOffset; }
  const std::string& Reason() const { return FReason; }
  bool IsLimit() const { return FIsLimit; }

 private:
  std::int64_t FOffset;
  std::string FReason;
  bool FIsLimit;
};
