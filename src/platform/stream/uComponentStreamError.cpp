#include "platform/stream/uComponentStreamError.h"

#include <utility>

// The what() text carries both the offset and the reason, and each can still be read on its own
// through Offset() and Reason().
EComponentStreamError::EComponentStreamError(std::int64_t Offset, std::string Reason, bool IsLimit)
    : std::runtime_error("component stream error at offset " + std::to_string(Offset) + ": " +
                         Reason),
      FOffset(Offset),
      FReason(std::move(Reason)),
      FIsLimit(IsLimit) {}
