#pragma once

#include <cstdint>

// What a project stream may hold. A project of hundreds of pages with long
// texts stays far below both; a file beyond them is no project this program
// wrote, and reading it whole would cost memory and time out of all
// proportion. The writer keeps to the same bounds, so that every file it
// writes can be read again.
inline constexpr std::int64_t csMaxStreamBytes = 64 * 1024 * 1024;
// One string value, counted in the bytes it takes in the stream.
inline constexpr std::int64_t csMaxStringBytes = 1024 * 1024;
